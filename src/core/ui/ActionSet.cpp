/*
 * Builds one QAction for every row of AllActions and stores it at the index of its Act; when the
 * action fires, it runs the handler stored at that same index. Actions start disabled until Apply
 * copies the computed enabled, visible and checked flags onto them. MakeProxy and Bind make menu
 * items and buttons that copy those flags whenever the action changes and pass their clicks back
 * to it.
 */
#include "core/ui/ActionSet.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>

#include "core/IntegerText.h"

namespace velora::core::ui {

ActionSet::ActionSet(QObject* parent) : QObject(parent) {
    for (const ActionDef& def : AllActions()) {
        auto* action = new QAction(QString::fromUtf16(def.Caption), this);
        action->setObjectName(QStringLiteral("act") + IntegerText(Index(def.Id)));
        action->setStatusTip(QString::fromUtf16(def.Hint));
        action->setCheckable(def.Checkable);
        if (def.Shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
        action->setEnabled(false);
        const auto index = static_cast<std::size_t>(Index(def.Id));
        // The lambda captures only the index and looks the handler up when it fires, so a handler
        // set later is used, and an empty one does nothing.
        connect(action, &QAction::triggered, this, [this, index] {
            if (m_handlers[index])
                m_handlers[index]();
        });
        m_actions[index] = action;
    }
}

void ActionSet::SetHandler(Act a, std::function<void()> handler) {
    m_handlers[static_cast<std::size_t>(Index(a))] = std::move(handler);
}

bool ActionSet::HasHandler(Act a) const {
    return static_cast<bool>(m_handlers[static_cast<std::size_t>(Index(a))]);
}

std::bitset<ActionCount> ActionSet::Handled() const {
    std::bitset<ActionCount> handled;
    for (std::size_t i = 0; i < m_handlers.size(); ++i)
        handled[i] = static_cast<bool>(m_handlers[i]);
    return handled;
}

void ActionSet::Apply(const WindowStates& states) {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        QAction* action = m_actions[i];
        const ActionState& st = states.Actions[i];
        action->setEnabled(st.Enabled);
        action->setVisible(st.Visible);
        // Checked is optional: with no value the action keeps its checked state, and a value never
        // makes a non-checkable action checked.
        if (st.Checked && action->isCheckable())
            action->setChecked(*st.Checked);
    }
}

QAction* ActionSet::MakeProxy(Act a, const QString& caption, QObject* owner) {
    QAction* master = Get(a);
    auto* proxy = new QAction(caption, owner);
    proxy->setStatusTip(master->statusTip());
    proxy->setCheckable(master->isCheckable());
    auto follow = [master, proxy] {
        proxy->setEnabled(master->isEnabled());
        proxy->setVisible(master->isVisible());
        proxy->setChecked(master->isChecked());
    };
    follow();
    connect(master, &QAction::changed, proxy, follow);
    connect(master, &QAction::toggled, proxy, follow);
    // Triggering the proxy fires the master, and then follow copies the master's state back,
    // undoing the proxy's own check flip if the master's checked state did not change.
    connect(proxy, &QAction::triggered, master, [master, follow] {
        master->trigger();
        follow();
    });
    return proxy;
}

void ActionSet::Bind(QAbstractButton* button, Act a) {
    QAction* master = Get(a);
    button->setCheckable(master->isCheckable());
    button->setStatusTip(master->statusTip());
    // The tooltip is the status tip without its surrounding spaces; the button keeps its own
    // caption.
    button->setToolTip(master->statusTip().trimmed());
    auto follow = [master, button] {
        button->setEnabled(master->isEnabled());
        button->setVisible(master->isVisible());
        button->setChecked(master->isChecked());
        button->setStatusTip(master->statusTip());
    };
    follow();
    connect(master, &QAction::changed, button, follow);
    connect(master, &QAction::toggled, button, follow);
    // A checkable button flips itself on click, so follow realigns it with the master after the
    // trigger.
    connect(button, &QAbstractButton::clicked, master, [master, follow] {
        master->trigger();
        follow();
    });
}

}  // namespace velora::core::ui

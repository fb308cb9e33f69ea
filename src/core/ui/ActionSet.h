#pragma once
// One QAction per command, made from the action table. Menus, pop-ups and buttons all reach the
// command through it, so its enabled, visible and checked state is the one the user sees
// everywhere. Handlers are installed per command; a command without one stays disabled.

#include <QObject>
#include <array>
#include <functional>

#include "core/ActionStates.h"
#include "core/Actions.h"

class QAction;
class QAbstractButton;
class QMenu;

namespace velora::core::ui {

class ActionSet : public QObject {
    Q_OBJECT
  public:
    explicit ActionSet(QObject* parent);

    QAction* Get(Act a) const { return m_actions[static_cast<std::size_t>(Index(a))]; }
    void SetHandler(Act a, std::function<void()> handler);
    bool HasHandler(Act a) const;
    std::bitset<ActionCount> Handled() const;

    // Applies computed states to every action (and so to every menu item and button).
    void Apply(const WindowStates& states);

    // An item that shows the action under a caption of its own; it follows the action's state
    // and triggers it.
    QAction* MakeProxy(Act a, const QString& caption, QObject* owner);

    // A panel button bound to the action: clicking triggers it, and it follows its state.
    void Bind(QAbstractButton* button, Act a);

  private:
    std::array<QAction*, ActionCount> m_actions{};
    std::array<std::function<void()>, ActionCount> m_handlers;
};

}  // namespace velora::core::ui

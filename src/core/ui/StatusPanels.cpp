#include "core/ui/StatusPanels.h"

#include <QLabel>
#include <QStatusBar>

namespace velora::core::ui {

QLabel* MakeStatusField(const QString& name, int minimumWidth, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
    label->setTextFormat(Qt::PlainText);
    return label;
}

StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar), m_bar(bar) {
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_message = MakeStatusField(QStringLiteral("MessagePanel"), 120, bar);
    m_n = MakeStatusField(QStringLiteral("Npanel"), 70, bar);
    m_x = MakeStatusField(QStringLiteral("xPanel"), 90, bar);
    m_y = MakeStatusField(QStringLiteral("YPanel"), 90, bar);
    m_lambda = MakeStatusField(QStringLiteral("LambdaPanel"), 60, bar);
    bar->addWidget(m_message, 1);
    bar->addWidget(m_n);
    bar->addWidget(m_x);
    bar->addWidget(m_y);
    bar->addWidget(m_lambda);
    m_n->setText(QStringLiteral("N: 0"));
}

void StatusPanels::ShowMessage(const QString& text) {
    m_lastMessage = text;
    m_message->setText(text);
}
void StatusPanels::ShowCount(const QString& text) {
    m_n->setText(text);
}
void StatusPanels::ShowAxisNames(const QString& x, const QString& y) {
    m_x->setText(x);
    m_y->setText(y);
}

void StatusPanels::ShowHint(const QString& hint) {
    if (hint.isEmpty()) {
        m_bar->clearMessage();
        m_message->setText(m_lastMessage);
    } else if (hint.startsWith(QLatin1Char(' '))) {
        // A button's hint: the fields stay, the hint goes into the message field.
        m_bar->clearMessage();
        m_message->setText(QStringLiteral("  ") + hint);
    } else {
        // A menu's hint fills the bar; a temporary message hides the fields.
        m_bar->showMessage(QStringLiteral("   ") + hint);
    }
}

bool StatusPanels::FieldsVisible() const {
    return m_bar->currentMessage().isEmpty();
}

}  // namespace velora::core::ui

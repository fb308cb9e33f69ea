#include "core/ui/StatusPanels.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>

namespace velora::core::ui {

namespace {

void SetUpStatusField(QLabel* label, const QString& name, int minimumWidth) {
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(minimumWidth);
    label->setTextFormat(Qt::PlainText);
}

}  // namespace

// The field "N: " whose text changes at every point of a run. A label's size follows its text,
// so each new text lays the whole status bar and the window out again, though the count fits
// the field's minimum width. While the count is no longer than the longest that fits, the field
// keeps the size the bar gave it and a new count only draws the field; a longer one (or a font
// too large) leaves the size to the text again, as a label's.
class CountPanel final : public QLabel {
  public:
    CountPanel(const QString& name, int minimumWidth, QWidget* parent)
        : QLabel(parent), m_minimumWidth(minimumWidth) {
        SetUpStatusField(this, name, minimumWidth);
        Measure();
    }

    void Show(const QString& text) {
        if (m_fixed && !Fits(text))
            Release();
        setText(text);
        KeepSize();
    }

  protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            Measure();
    }
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        KeepSize();
    }

  private:
    bool Fits(const QString& text) const { return text.size() <= m_longestFitting; }

    // The longest count that fits the minimum width, with the widest digit at every place.
    void Measure() {
        Release();
        const QFontMetrics metrics = fontMetrics();
        QChar digit = u'0';
        for (char16_t d = u'1'; d <= u'9'; ++d) {
            if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(digit))
                digit = QChar(d);
        }
        const QString shown = text();
        m_longestFitting = 0;
        for (int digits = 1; digits <= kMostDigits; ++digits) {
            const QString widest = QStringLiteral("N: ") + QString(digits, digit);
            setText(widest);
            if (sizeHint().width() > m_minimumWidth)
                break;
            m_longestFitting = static_cast<int>(widest.size());
        }
        setText(shown);
    }

    // Once the bar has laid the field out at its minimum width for a count that fits, that is
    // the size every count that fits gets.
    void KeepSize() {
        if (!m_fixed && Fits(text()) && width() == m_minimumWidth) {
            m_fixed = true;
            setFixedSize(size());
        }
    }
    void Release() {
        m_fixed = false;
        setMinimumSize(m_minimumWidth, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    static constexpr int kMostDigits = 6;  // a sound holds up to 100052 samples
    int m_minimumWidth;
    int m_longestFitting = 0;
    bool m_fixed = false;
};

QLabel* MakeStatusField(const QString& name, int minimumWidth, QWidget* parent) {
    auto* label = new QLabel(parent);
    SetUpStatusField(label, name, minimumWidth);
    return label;
}

StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar), m_bar(bar) {
    bar->setObjectName(QStringLiteral("StatusBar"));
    m_message = MakeStatusField(QStringLiteral("MessagePanel"), 120, bar);
    m_n = new CountPanel(QStringLiteral("Npanel"), 70, bar);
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
QLabel* StatusPanels::CountField() const {
    return m_n;
}

void StatusPanels::ShowCount(const QString& text) {
    m_n->Show(text);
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

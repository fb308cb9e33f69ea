#include "core/ui/StatusPanels.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QStatusBar>
#include <array>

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

// A field whose text changes at every point of a run: the count and the readout of x and y. A
// label's size follows its text, so each new text lays the whole status bar and the window out
// again, though the text fits the field's minimum width. While a text surely fits that width
// (the sum of its characters' advances, cached per font, with room to spare), the field keeps
// the size the bar gave it and a new text only draws the field; a text that may not fit, or a
// font too large, leaves the size to the text again, as a label's.
class SteadyField final : public QLabel {
  public:
    SteadyField(const QString& name, int minimumWidth, QWidget* parent)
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
    // A text set on the label itself, not through Show, may not fit.
    void paintEvent(QPaintEvent* event) override {
        if (m_fixed && !Fits(text()))
            Release();
        QLabel::paintEvent(event);
    }

  private:
    bool Fits(const QString& text) const {
        qreal width = m_extra;
        for (const QChar c : text) {
            if (c.unicode() >= kCachedChars || c.isMark())
                return false;  // a sign that may join or fall back to another font
            qreal& advance = m_advances[c.unicode()];
            if (advance < 0)
                advance = QFontMetricsF(font(), this).horizontalAdvance(c);
            width += advance;
        }
        return width + kRoomToSpare <= m_minimumWidth;
    }

    // What the label adds to its text's width: frame, margin and indent.
    void Measure() {
        Release();
        m_advances.fill(-1);
        const QString shown = text();
        const QString sample = QStringLiteral("0");
        setMinimumWidth(0);
        setText(sample);
        m_extra = sizeHint().width() - QFontMetricsF(font(), this).horizontalAdvance(sample);
        setMinimumWidth(m_minimumWidth);
        setText(shown);
    }

    // Once the bar has laid the field out at its minimum width for a text that fits, that is
    // the size every text that fits gets. Not before the field shows: a bar laid out before its
    // window shows has a size of its own, and its fields a height they do not keep.
    void KeepSize() {
        if (!m_fixed && isVisible() && width() == m_minimumWidth && Fits(text())) {
            m_fixed = true;
            setFixedSize(size());
        }
    }
    void Release() {
        m_fixed = false;
        setMinimumSize(m_minimumWidth, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    static constexpr char16_t kCachedChars = 0x0250;  // Latin letters, digits and signs
    static constexpr qreal kRoomToSpare = 3;          // rounding and kerning
    int m_minimumWidth;
    qreal m_extra = 0;
    mutable std::array<qreal, kCachedChars> m_advances{};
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
    m_n = new SteadyField(QStringLiteral("Npanel"), 70, bar);
    m_x = new SteadyField(QStringLiteral("xPanel"), 90, bar);
    m_y = new SteadyField(QStringLiteral("YPanel"), 90, bar);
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
QLabel* StatusPanels::XField() const {
    return m_x;
}
QLabel* StatusPanels::YField() const {
    return m_y;
}

void StatusPanels::ShowCount(const QString& text) {
    m_n->Show(text);
}
void StatusPanels::ShowAxisNames(const QString& x, const QString& y) {
    m_x->Show(x);
    m_y->Show(y);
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

// The manual page names every command the main window can carry out, in bold, by the caption
// the menu shows (without the "&" of the shortcut letter and without a trailing "..."), so a
// pupil who finds a command in a menu finds it in the manual too.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>
#include <QTest>
#include <QTextBrowser>

#include "app/ui/ProgramFixture.h"
#include "core/Actions.h"
#include "core/MenuTables.h"
#include "core/text/SharedDataFiles.h"
#include "files/ui/ManualWindow.h"

namespace velora::test {
namespace {

// Runs of white space (HTML shows them as one space) become one space.
QString Simplified(const QString& text) {
    return text.simplified();
}

// A caption as the manual writes it: no "&", no trailing "..." or " ...", no outer spaces.
QString ManualCaption(QString caption) {
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    return Simplified(caption);
}

// A piece of HTML as the reader sees it: tags dropped, the entities a caption may need written
// as characters, white space simplified.
QString PlainText(QString html) {
    static const QRegularExpression tagRe(QStringLiteral("<[^>]*>"));
    html.remove(tagRe);
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return Simplified(html);
}

// The bold passages of the manual (where it names commands), each as plain text, decoded as
// the page's meta charset says (UTF-8 when it says nothing).
QStringList BoldPassages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    static const QRegularExpression charsetRe(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9_-]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charsetRe.match(QString::fromLatin1(bytes.left(2048)));
    const QString charset = m.hasMatch() ? m.captured(1) : QStringLiteral("utf-8");
    QStringDecoder decoder(charset.toLatin1().constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Utf8);
    const QString html = decoder.decode(bytes);
    static const QRegularExpression boldRe(
        QStringLiteral("<b>(.*?)</b>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QStringList passages;
    for (auto it = boldRe.globalMatch(html); it.hasNext();)
        passages << PlainText(it.next().captured(1));
    return passages;
}

// The caption as a whole within one passage: "Graf 1" is not named by "Graf 10".
bool NamedInBold(const QStringList& passages, const QString& caption) {
    const QRegularExpression whole(QStringLiteral("(?<!\\w)") +
                                       QRegularExpression::escape(caption) +
                                       QStringLiteral("(?!\\w)"),
                                   QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& p : passages) {
        if (whole.match(p).hasMatch())
            return true;
    }
    return false;
}

TEST(ManualCaptionTest, StripsShortcutMarkAndEllipsis) {
    struct Case {
        const char* caption;
        const char* expected;
    };
    const Case cases[] = {
        {"&Hent Opgave ...", "Hent Opgave"},
        {"Udskriv &tabel...", "Udskriv tabel"},
        {"&Vælg  Apparat ...", "Vælg Apparat"},
        {"M&ål  ( t,f(t) ) ...", "Mål ( t,f(t) )"},
        {"&Gem data", "Gem data"},
        {"->Billede", "->Billede"},
        {" Tone ", "Tone"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManualCaption(QString::fromUtf8(c.caption)), QString::fromUtf8(c.expected))
            << c.caption;
}

TEST(ManualCaptionTest, PlainTextDropsTagsAndReadsEntities) {
    struct Case {
        const char* html;
        const char* expected;
    };
    const Case cases[] = {
        {"Population -&gt; tabel", "Population -> tabel"},
        {"Vælg  Apparat\n...", "Vælg Apparat ..."},
        {"<i>Gem</i> data", "Gem data"},
        {"a &lt; b &amp; c", "a < b & c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainText(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected)) << c.html;
}

TEST(ManualCaptionTest, NamedInBoldWantsTheWholeCaption) {
    struct Case {
        const char* passage;
        const char* caption;
        bool named;
    };
    const Case cases[] = {
        {"Apparat → Vælg Apparat ...", "Vælg Apparat", true},
        {"Graf 10", "Graf 1", false},
        {"Graf 1", "Graf 1", true},
        {"Mål ( t,f(t) ) ...", "Mål ( t,f(t) )", true},
        {"Dyn.", "Dyn.", true},
        {"Pausesignal", "Pause", false},
        {"Ækvivalenspunkter", "Ækvivalenspunkter", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamedInBold({QString::fromUtf8(c.passage)}, QString::fromUtf8(c.caption)),
                  c.named)
            << c.passage << " / " << c.caption;
    }
}

using ManualTest = ProgramFixture;

TEST_F(ManualTest, NamesEveryCommandThatHasAHandler) {
    const QString path = core::text::FindShippedFile(QStringLiteral("manual/velora.html"));
    ASSERT_FALSE(path.isEmpty()) << "manual/velora.html not found";
    const QStringList bold = BoldPassages(path);
    ASSERT_FALSE(bold.isEmpty()) << path.toStdString();

    const core::ui::ActionSet& actions = window().Actions();
    QStringList missing;
    int handled = 0;
    for (const core::ActionDef& def : core::AllActions()) {
        if (!actions.HasHandler(def.Id))
            continue;
        ++handled;
        const QAction* action = actions.Get(def.Id);
        QString caption = action != nullptr && !action->text().isEmpty()
                              ? action->text()
                              : QString::fromUtf16(def.Caption);
        caption = ManualCaption(caption);
        if (!caption.isEmpty() && !NamedInBold(bold, caption))
            missing << caption;
    }
    EXPECT_GT(handled, 0);
    EXPECT_TRUE(missing.isEmpty()) << "not named in bold in " << path.toStdString() << ": "
                                   << missing.join(QStringLiteral(" | ")).toStdString();
}

// The list under "værktøjer under analyse af en graf" is the tools menu of that face: each entry
// starts with the caption of an item the menu has (what only the buttons or the pop-up menu
// have is told after the list).
TEST(ManualSectionTest, TheAnalysisMenuListNamesItsItems) {
    const QString path = core::text::FindShippedFile(QStringLiteral("manual/velora.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString html = QString::fromUtf8(file.readAll());
    const qsizetype start = html.indexOf(QStringLiteral("værktøjer under analyse af en graf</h3>"));
    ASSERT_GE(start, 0);
    const QString list = html.mid(start, html.indexOf(QStringLiteral("</ul>"), start) - start);
    QStringList menu;
    for (const core::MenuItem& item : core::ToolsMenu(2).Items) {
        if (item.Kind == core::ItemKind::Action) {
            menu << ManualCaption(QString::fromUtf16(
                item.Caption ? item.Caption : core::ActionInfo(item.Action).Caption));
        }
    }
    static const QRegularExpression entryRe(
        QStringLiteral("<li>\\s*<b>(.*?)</b>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    int entries = 0;
    for (auto it = entryRe.globalMatch(list); it.hasNext(); ++entries) {
        const QString named = PlainText(it.next().captured(1));
        EXPECT_TRUE(menu.contains(named, Qt::CaseInsensitive)) << named.toStdString();
    }
    EXPECT_GT(entries, 5);
}

// F1 shows the shipped manual in the program's own window, read by a text browser, so a
// computer without a web browser shows it too; asked again, the same window comes forward.
TEST_F(ManualTest, F1ShowsTheManualInTheProgramsOwnWindow) {
    if (!MadeActive())
        GTEST_SKIP() << "no active window on this platform";
    QTest::keyClick(&window(), Qt::Key_F1);
    auto* help = window().findChild<files::ui::ManualWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->Text()->toPlainText().contains(QStringLiteral("Velora – kort vejledning")));
    EXPECT_TRUE(dialog.Texts().empty());
    help->hide();
    Action(core::Act::WebManual)->trigger();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(window().findChildren<files::ui::ManualWindow*>().size(), 1);
}

}  // namespace
}  // namespace velora::test

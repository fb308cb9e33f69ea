// Where the settings file and the list files are found: the current (or start) folder, the
// user's configuration folder, the system's, the first one holding the file winning; and a list
// file in none of them comes from the shipped data.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/text/SharedDataFiles.h"
#include "files/SettingsReader.h"

namespace velora::test {
namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// XDG_CONFIG_HOME and XDG_CONFIG_DIRS pointed at folders of a temporary tree for one test.
class ConfigFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        m_home = qgetenv("XDG_CONFIG_HOME");
        m_dirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("user")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", (root.filePath(QStringLiteral("school")) + u':' +
                                    root.filePath(QStringLiteral("other")))
                                       .toLocal8Bit());
    }
    void TearDown() override {
        Restore("XDG_CONFIG_HOME", m_home);
        Restore("XDG_CONFIG_DIRS", m_dirs);
    }
    QString In(const char* folder) const { return root.filePath(QString::fromLatin1(folder)); }

    QTemporaryDir root;

  private:
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray m_home, m_dirs;
};

TEST_F(ConfigFolders, TheUsersFolderComesBeforeTheSystems) {
    EXPECT_EQ(core::text::ConfigFolders(),
              (QStringList{In("user/velora"), In("school/velora"), In("other/velora")}));
}

TEST_F(ConfigFolders, TheFirstFolderHoldingTheFileWins) {
    struct Case {
        std::vector<const char*> Holders;  // folders that hold a copy
        const char* Found;                 // the one read, or nullptr
    } cases[] = {
        {{"here", "user/velora", "school/velora"}, "here"},
        {{"user/velora", "school/velora"}, "user/velora"},
        {{"school/velora", "other/velora"}, "school/velora"},
        {{"other/velora"}, "other/velora"},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        QTemporaryDir fresh;
        // Each case in its own tree: the same folder names under a new root.
        qputenv("XDG_CONFIG_HOME", (fresh.path() + QStringLiteral("/user")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", (fresh.path() + QStringLiteral("/school:") + fresh.path() +
                                    QStringLiteral("/other"))
                                       .toLocal8Bit());
        for (const char* holder : c.Holders) {
            const QDir dir(fresh.filePath(QString::fromLatin1(holder)));
            ASSERT_TRUE(QDir().mkpath(dir.path()));
            Write(dir.filePath(QStringLiteral("VELORA.INI")), "VELORA.INI\r\n");
            Write(dir.filePath(QStringLiteral("syredata.ini")), "Ravsyre/*4.21/5.64\r\n");
        }
        const QStringList settingsFolders =
            QStringList{fresh.filePath(QStringLiteral("here"))} + core::text::ConfigFolders();
        const QString expected = c.Found ? QDir(fresh.filePath(QString::fromLatin1(c.Found)))
                                               .filePath(QStringLiteral("VELORA.INI"))
                                         : QString();
        EXPECT_EQ(files::FindSettingsFile(settingsFolders), expected) << (c.Found ? c.Found : "-");
        const QString list = core::text::FindListFile(fresh.filePath(QStringLiteral("here")),
                                                      QStringLiteral("syredata.ini"));
        if (c.Found) {
            EXPECT_EQ(list, QDir(fresh.filePath(QString::fromLatin1(c.Found)))
                                .filePath(QStringLiteral("syredata.ini")));
        } else {
            EXPECT_TRUE(list.endsWith(QStringLiteral("share/velora/syredata.ini")) ||
                        list.endsWith(QStringLiteral("data/syredata.ini")))
                << list.toStdString();  // the shipped copy
        }
    }
}

}  // namespace
}  // namespace velora::test

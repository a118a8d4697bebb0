// Where the settings are kept: the tests' in an INI file of their own folder on every system,
// the program's where users have theirs (the system's own format, on Linux the .conf file
// under ~/.config), and a settings file that cannot be read is named.
#include <QtTest>

#include "IsolatedSettings.h"
#include "ProgramSettings.h"
#include "TempDir.h"
#include "TextCodec.h"

using namespace vexmora;

namespace {

bool Below(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const std::filesystem::path relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

class SettingsPlaceTest : public QObject {
  Q_OBJECT
 private slots:
  void aTestsSettingsAreAnIniFileInItsFolder() {
    test::IsolatedSettings isolated;
    QCOMPARE(ProgramSettings().format(), QSettings::IniFormat);
    const std::filesystem::path file = ToPath(ProgramSettings().fileName());
    QVERIFY2(Below(file, isolated.Folder()), PathText(file).c_str());
    QCOMPARE(file.filename(), std::filesystem::path("Vexmora Editor.ini"));
    ProgramSettings().setValue("midi/channel", 17);
    QCOMPARE(ReadIntSetting("midi/channel", 1, 1, 16), 1);  // out of range: the default
    const std::string text = test::ReadBytes(file);  // line ends as the system writes them
    QVERIFY2(text.starts_with("[midi]") && text.find("channel=17") != std::string::npos, text.c_str());
  }

  void theProgramsOwnFormatComesBackAfterATest() {
    { test::IsolatedSettings isolated; }
    QCOMPARE(QSettings::defaultFormat(), QSettings::NativeFormat);
    QCOMPARE(ProgramSettings().format(), QSettings::NativeFormat);
  }

  // A settings file a user has on Linux today is read as before: its place is moved here only
  // so that the test does not read the real one.
  void anExistingLinuxSettingsFileIsRead() {
#ifndef Q_OS_LINUX
    QSKIP("the native settings are a file only on Linux");
#else
    test::TempDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ToQString(home.path()));
    test::WriteBytes(home / "Vexmora" / "Vexmora Editor.conf", "[midi]\nchannel=5\n[random]\nchance=30\n");
    QCOMPARE(ToPath(ProgramSettings().fileName()), home / "Vexmora" / "Vexmora Editor.conf");
    QCOMPARE(ReadIntSetting("midi/channel", 1, 1, 16), 5);
    QCOMPARE(ReadIntSetting("random/chance", 50, 0, 100), 30);
    QCOMPARE(SettingsFileProblem(), std::string());
#endif
  }

  void aSettingsFileThatCannotBeReadIsNamed() {
    test::IsolatedSettings isolated;
    const std::filesystem::path file = ToPath(ProgramSettings().fileName());
    std::filesystem::create_directories(file);
    QCOMPARE(SettingsFileProblem(), "The settings in " + PathText(file) +
                                        " cannot be read: it is a folder. The editor starts with its own and keeps "
                                        "what changes only where it can write.");
  }
};

QTEST_GUILESS_MAIN(SettingsPlaceTest)
#include "SettingsPlaceTest.moc"

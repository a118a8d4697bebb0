// Text that ends in the Windows-1252 files: a character they cannot hold is refused as it is
// typed or pasted, with a tool tip at the edit, and the edit keeps its text; the pages whose
// texts go into such files refuse it so; a text that reaches a save anyway stops the save
// with the field named, and a file's own text goes back into it byte for byte.
#include <QApplication>
#include <QClipboard>
#include <QToolTip>
#include <QtTest>

#include "CodePageValidator.h"
#include "EditorWindow.h"
#include "QtText.h"
#include "SoundFile.h"
#include "TempDir.h"

using namespace vexmora;

namespace {

const QString kPlace = QStringLiteral("a sound file");

QString Why(const QString& character) {
  return QStringLiteral(
             "\u201C%1\u201D cannot be kept in a sound file: it holds only Western European (Windows-1252) "
             "characters")
      .arg(character);
}

// Types `text` a key at a time: keyClicks for ASCII, a key event carrying the character (both
// halves of a pair) for the rest, as a keyboard layout of that script sends it.
void Type(QWidget* edit, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString key = text.mid(i, units);
    if (key.at(0).unicode() < 0x80)
      QTest::keyClicks(edit, key);
    else
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, key, Qt::NoModifier);
    i += units - 1;
  }
}

void Paste(QLineEdit* edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  edit->paste();
}

}  // namespace

class CodePageTextTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QToolTip::hideText(); }

  void typingAndPastingKeepOnlyWhatTheCodePageHolds_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("refused");  // the characters each refusal names, in turn
    QTest::addColumn<bool>("tipAtEnd");        // the last key was refused: its tip is up

    const QStringList none;
    QTest::newRow("typed Latin") << "" << false << "Caf\u00E9 \u20AC5 \u0160"
                                 << "Caf\u00E9 \u20AC5 \u0160" << none << false;
    QTest::newRow("typed Cyrillic") << "Pad " << false << "\u041F\u0440"
                                    << "Pad " << QStringList{"\u041F", "\u0440"} << true;
    QTest::newRow("typed Latin after Cyrillic goes on") << "" << false << "a\u041Fb"
                                                        << "ab" << QStringList{"\u041F"} << false;
    QTest::newRow("typed emoji") << "" << false << "\U0001F3B9"
                                 << "" << QStringList{"\U0001F3B9"} << true;
    QTest::newRow("pasted Latin") << "Pad" << true << " \u201Cwarm\u201D"
                                  << "Pad \u201Cwarm\u201D" << none << false;
    QTest::newRow("pasted Cyrillic: none of it") << "Pad" << true << "ok \u0434"
                                                 << "Pad" << QStringList{"\u0434"} << true;
    QTest::newRow("pasted emoji") << "Pad" << true << "\U0001F3B9"
                                  << "Pad" << QStringList{"\U0001F3B9"} << true;
    QTest::newRow("pasted e and a combining acute: joined") << "Caf" << true << "e\u0301"
                                                            << "Caf\u00E9" << none << false;
    QTest::newRow("pasted a and a dot below: joined, not held") << "" << true << "a\u0323"
                                                                << "" << QStringList{"\u1EA1"} << true;
    QTest::newRow("pasted mark that joins nothing") << "x" << true << "\u0323"
                                                    << "x" << QStringList{"\u25CC\u0323"} << true;
    QTest::newRow("pasted zero-width space") << "a" << true << "\u200B"
                                             << "a" << QStringList{"U+200B"} << true;
  }

  void typingAndPastingKeepOnlyWhatTheCodePageHolds() {
    QFETCH(QString, before);
    QFETCH(bool, paste);
    QFETCH(QString, change);
    QFETCH(QString, after);
    QFETCH(QStringList, refused);
    QFETCH(bool, tipAtEnd);
    QLineEdit edit;
    edit.setToolTip(QStringLiteral("The edit's own tip"));
    auto* validator = new CodePageValidator(kPlace, &edit);
    QSignalSpy refusals(validator, &CodePageValidator::refused);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText(before);
    if (paste)
      Paste(&edit, change);
    else
      Type(&edit, change);
    QCOMPARE(edit.text(), after);
    QStringList said;
    for (const QList<QVariant>& refusal : refusals) said << refusal.value(0).toString();
    QStringList expected;
    for (const QString& character : refused) expected << Why(character);
    QCOMPARE(said, expected);
    if (!tipAtEnd) {
      QCOMPARE(edit.toolTip(), QStringLiteral("The edit's own tip"));
      return;
    }
    QCOMPARE(edit.toolTip(), expected.last());
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), expected.last());
  }

  void anAcceptedChangeTakesTheRefusalAwayAndGivesTheEditItsTipBack() {
    QLineEdit edit;
    edit.setToolTip(QStringLiteral("own"));
    new CodePageValidator(kPlace, &edit);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    Type(&edit, QStringLiteral("\u041F"));
    QVERIFY(edit.toolTip() != QStringLiteral("own"));
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QCOMPARE(edit.text(), QStringLiteral("x"));
    QCOMPARE(edit.toolTip(), QStringLiteral("own"));
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  // A text that holds such a character already (set by the program) can be edited around it.
  void aTextHoldingOneAlreadyCanBeShortenedAndTypedInto() {
    QLineEdit edit;
    new CodePageValidator(kPlace, &edit);
    edit.setText(QStringLiteral("\u041Fad"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("\u041Fa"));
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QCOMPARE(edit.text(), QStringLiteral("\u041Fax"));
    Type(&edit, QStringLiteral("\u0434"));
    QCOMPARE(edit.text(), QStringLiteral("\u041Fax"));
  }

  // Every edit whose text ends in a Windows-1252 file: the Sound Spec page's two, the name on
  // History, and a cell of the lists (the edit table's own editor and the capture table's).
  void theEditsOfThePagesRefuseWhatTheirFilesCannotHold() {
    test::EditorWindow e;
    MainWindow& w = *e.w;
    w.midiPage()->AddCmd->click();
    const auto cellEditor = [](GridView* grid, int row, int col) -> QLineEdit* {
      const QModelIndex index = grid->model()->index(row, col);
      grid->setCurrentIndex(index);
      grid->edit(index);
      return qobject_cast<QLineEdit*>(grid->indexWidget(index));
    };
    w.pages()->setCurrentWidget(w.editSoundPage());
    QLineEdit* valueCell = cellEditor(w.editSoundPage()->InputGridView, 1, EditCol::Input);
    QVERIFY(valueCell);
    w.pages()->setCurrentWidget(w.midiPage());
    QLineEdit* nameCell = cellEditor(w.midiPage()->SyxGridView, 0, DefCol::Name);
    QVERIFY(nameCell);
    const std::pair<QLineEdit*, QString> edits[] = {
        {w.soundInfoPage()->DescriptionEdit, QStringLiteral("a sound file")},
        {w.soundInfoPage()->CategoryCombo->lineEdit(), QStringLiteral("a sound file")},
        {w.historyPage()->NameEdit, QStringLiteral("the history of sounds")},
        {valueCell, QStringLiteral("this table's file")},
        {nameCell, QStringLiteral("this table's file")},
    };
    for (const auto& [edit, place] : edits) {
      const QString before = edit->text();
      Paste(edit, QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442"));
      QCOMPARE(edit->text(), before);
      QCOMPARE(edit->toolTip(), OutsideCodePageText(QStringLiteral("\u041F"), place));
      Type(edit, QStringLiteral("\u00E9"));
      QCOMPARE(edit->text(), before + QStringLiteral("\u00E9"));
    }
  }

  // Text the program set without the validator (nothing read from a file can be such) stops
  // the save with the field named; no file is asked for or written, and the text stays.
  void aTextTheSoundFileCannotHoldStopsTheSaveWithTheFieldNamed() {
    test::EditorWindow e;
    SoundInfoPage& info = *e.w->soundInfoPage();
    const std::filesystem::path file = e.dir / "mySounds" / "refused.vxf";
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { info.DescriptionEdit->setText(QStringLiteral("Pad \u041F")); }, QStringLiteral("the description")},
        {[&] { info.CategoryCombo->setCurrentText(QStringLiteral("\U0001F3B9")); }, QStringLiteral("the category")},
    };
    for (const auto& [set, field] : cases) {
      info.DescriptionEdit->setText(QStringLiteral("Pad"));
      info.CategoryCombo->setCurrentText(QStringLiteral("Organ"));
      set();
      const QString character =
          field == QStringLiteral("the description") ? QStringLiteral("\u041F") : QStringLiteral("\U0001F3B9");
      const std::string why =
          (QStringLiteral("Not saved: ") + OutsideCodePageText(character, QStringLiteral("a sound file"), field))
              .toStdString();
      for (QAction* save : {e.w->saveSoundItem(), e.w->exportSysExItem()}) {
        e.dialogs.errors.clear();
        e.dialogs.errorTexts.clear();
        e.dialogs.saveRequests.clear();
        e.dialogs.saveAnswers.assign(1, file);
        save->trigger();
        QCOMPARE(e.dialogs.errors, std::vector<std::string>{why});
        QVERIFY(e.dialogs.errorTexts.front() == MessageText::FileSystem);  // the character as typed
        QVERIFY(e.dialogs.saveRequests.empty());
        QVERIFY(!std::filesystem::exists(file));
      }
    }
    QCOMPARE(info.CategoryCombo->currentText(), QStringLiteral("\U0001F3B9"));
  }

  void aNameTheHistoryCannotHoldIsNotTakenAndSavingAsASoundChecksTheCategory() {
    test::EditorWindow e;
    HistoryPage& page = *e.w->historyPage();
    e.w->initSoundItem()->trigger();
    page.HistoryList->setCurrentRow(0);
    const std::string name = page.History().Entry(0).name;
    page.NameEdit->setText(QStringLiteral("\u041F"));
    page.RenameCmd->click();
    QCOMPARE(e.dialogs.errors, std::vector<std::string>{(QStringLiteral("Not renamed: ") +
                                                         OutsideCodePageText(QStringLiteral("\u041F"),
                                                                             QStringLiteral("the history of sounds"),
                                                                             QStringLiteral("the name")))
                                                            .toStdString()});
    QCOMPARE(page.History().Entry(0).name, name);

    e.dialogs.errors.clear();
    const auto files = [&] {
      std::vector<std::filesystem::path> found;
      for (const auto& entry : std::filesystem::directory_iterator(e.programDir / "mySounds"))
        found.push_back(entry.path());
      return found;
    };
    const std::vector<std::filesystem::path> before = files();
    e.w->soundInfoPage()->CategoryCombo->setCurrentText(QStringLiteral("\u0434"));
    page.SaveAsCmd->click();
    QCOMPARE(e.dialogs.errors.size(), size_t(1));
    QVERIFY(e.dialogs.errors[0].starts_with("Not saved: "));
    QVERIFY(e.dialogs.questions.empty());  // not even asked whether to overwrite
    QVERIFY(files() == before);
  }

  // A file written elsewhere in UTF-8 reads as Windows-1252 text (shown as such) that fits the
  // code page whole, so saving it again writes the same bytes: nothing turns into '?'.
  void aUtf8SoundFileIsSavedBackByteForByte() {
    test::EditorWindow e;
    const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x8E\xB9";
    std::string text = test::ReadBytes(e.dir / "Data" / "init.vxf");
    text = text.substr(0, text.rfind("Init Sound")) + utf8 + "\r\n";
    test::WriteBytes(e.dir / "mySounds" / "utf8.vxf", text);
    e.dialogs.openAnswers.push_back(e.dir / "mySounds" / "utf8.vxf");
    e.w->loadSoundItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(e.w->soundInfoPage()->DescriptionEdit->text(), ToQString(utf8));
    e.dialogs.saveAnswers.push_back(e.dir / "mySounds" / "again.vxf");
    e.w->saveSoundItem()->trigger();
    QVERIFY(e.dialogs.errors.empty());
    QCOMPARE(test::ReadBytes(e.dir / "mySounds" / "again.vxf"), text);
  }
};

QTEST_MAIN(CodePageTextTest)
#include "CodePageTextTest.moc"

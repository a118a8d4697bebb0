// The "Edit Sound" page driven with real key and mouse events, with a recording output port
// that checks the exact messages in order.
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>
#include <memory>

#include "EditorWindow.h"
#include "ListTables.h"
#include "ParameterTables.h"
#include "QtText.h"
#include "TableFile.h"
#include "ValueCodes.h"

using namespace vexmora;
using Bytes = std::vector<uint8_t>;

namespace {

// Rows of the fixture definition table.
enum Row {
  kGroup = 1,  // "Velozone", a named group
  kMode = 3,   // opt 0..2, list 1 (three names)
  kLevel = 4,  // scl 0..127
  kPitch = 5,  // scl -99..99
  kOdd = 6,    // another type, with a Low
  kShort = 7,  // opt 0..5 on a list of three names
  kSecondVelozone = 120,
  kPitchStart = 141,  // graph 1
  kAmpStart = 398,    // graph 2
  kAmpUnread = 402,
};

std::string DefinitionText() {
  std::string text = "Nr.\tName\tType\tHigh\tLow\t1\t2\t3\tAdd1\tAdd2\tAdd3\t\r\n";
  auto row = [&](int r, const std::string& name, const std::string& type, const std::string& high,
                 const std::string& low, const std::string& add1) {
    // The row number as two 7-bit bytes, as the instrument's addresses are.
    char address[8];
    std::snprintf(address, sizeof address, "%02X%02X", r >> 7, r & 0x7F);
    const bool value = add1 != "c";
    text += std::to_string(r) + "\t" + name + "\t" + type + "\t" + high + "\t" + low + "\t" + (value ? address : "") +
            "\t" + (value ? "0000" : "") + "\t\t" + add1 + "\t\t\t\r\n";
  };
  for (int r = 1; r <= 470; ++r) {
    if (r == kGroup || r == kSecondVelozone)
      row(r, "Velozone", "", "", "", "c");
    else if (r == 2)
      row(r, "", "", "", "", "c");
    else if (r == kMode)
      row(r, "Mode", "opt", "2", "0", "1");
    else if (r == kLevel)
      row(r, "Level", "scl", "127", "0", "");
    else if (r == kPitch)
      row(r, "Pitch", "scl", "99", "-99", "");
    else if (r == kOdd)
      row(r, "Odd", "xyz", "5", "0", "");
    else if (r == kShort)
      row(r, "Short", "opt", "5", "0", "2");
    else if ((r >= 141 && r <= 147 && r != 144))
      row(r, "Pitch EG " + std::to_string(r), "scl", "99", "-99", "1");
    else if ((r >= 398 && r <= 406 && r != 402) || (r >= 461 && r <= 469 && r != 465))
      row(r, "Amp EG " + std::to_string(r), "scl", "99", "0", "2");
    else if (r >= 233 && r <= 242 && r != 238)
      row(r, "Filter EG " + std::to_string(r), "scl", "99", "-99", "3");
    else
      row(r, "P" + std::to_string(r), "scl", "99", "-99", "");
  }
  return text;
}

// The program folder of the page's tests: the definition table above, an empty random list
// and three option lists.
void WriteTables(const std::filesystem::path& folder) {
  test::WriteBytes(folder / "Data" / "Data2.dat", DefinitionText());
  test::WriteBytes(folder / "Data" / "All.rnd",
                   "Number\tFunction\tValues\tHigh\tLow\tInp\tOff/F\t\r\n\t\t\t\t\t\t\t\r\n");
  test::WriteBytes(folder / "Data" / "Data1.dat", "Off\tSingle\tA\t\r\nOn\tDouble\tB\t\r\n\tDrums\tC\t\r\n");
}

struct Page : test::EditorWindow {
  EditSoundPage* page = nullptr;

  Page() : EditorWindow(test::WindowSetup{.data = {}, .prepare = WriteTables, .activate = false, .connect = false}) {
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    Connect();
    QVERIFY(midOut.IsOpen());
    w->pages()->setCurrentWidget(w->editSoundPage());
    page = w->editSoundPage();
    // The page's small tables fail the data check, which the start-up says; nothing else is said.
    QVERIFY(dialogs.ErrorsBesidesDataCheck().empty());
    dialogs.errors.clear();
  }

  QString Cell(int col, int row) { return ToQString(w->model().InputGrid.Cell(col, row)); }
  QString Input(int row) { return Cell(EditCol::Input, row); }

  // A click on a cell, as the user selects it.
  void Click(int row, int col = EditCol::Input, Qt::MouseButton button = Qt::LeftButton) {
    GridView* grid = page->InputGridView;
    const QModelIndex index = grid->model()->index(grid->tableModel()->ModelRow(row), col);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(index).center());
  }
  // One key pressed and released where the keyboard focus is, as the user types.
  void Key(Qt::Key key, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    if (qEnvironmentVariableIsSet("VX_DEBUG")) qDebug() << "press to" << target->metaObject()->className() << text;
    QTest::sendKeyEvent(QTest::KeyAction::Press, target, key, text, Qt::NoModifier);
    QCoreApplication::processEvents();
    target = QApplication::focusWidget();
    if (qEnvironmentVariableIsSet("VX_DEBUG"))
      qDebug() << "release to" << target->metaObject()->className() << Input(page->CurParamRow());
    QTest::sendKeyEvent(QTest::KeyAction::Release, target, key, text, Qt::NoModifier);
    QCoreApplication::processEvents();
  }
  void Type(const QString& text) {
    for (QChar ch : text) {
      const Qt::Key key = ch == '-' ? Qt::Key_Minus : Qt::Key(Qt::Key_0 + (ch.unicode() - '0'));
      Key(key, ch);
    }
  }
  // The values sent since the last call, as the message's value word; all for `row`.
  std::vector<QString> Sent(int row) {
    std::vector<QString> codes;
    for (const Bytes& m : midOut.sent) {
      if (m.size() != 13) {
        codes.push_back("bad length");
        continue;
      }
      if (((m[6] << 7) | m[7]) != row) codes.push_back("other row " + QString::number((m[6] << 7) | m[7]));
      codes.push_back(QString::asprintf("%02X%02X", m[10], m[11]));
    }
    midOut.sent.clear();
    return codes;
  }
};

QString Scalar(int v) { return QString::fromStdString(EncodeScalar(v)); }
QString Option(int v) { return QString::fromStdString(EncodeOption(v)); }

}  // namespace

class EditSoundPageTest : public QObject {
  Q_OBJECT
 private slots:
  void typingANegativeNumberSendsEachValueButTheLoneMinus() {
    Page p;
    p.Click(kPitch);
    QVERIFY(p.Sent(kPitch).empty());  // selecting sends nothing
    QVERIFY(p.page->Knob->isVisible());
    QCOMPARE(p.page->Knob->minimum(), -99);
    p.Type("-");
    QVERIFY(p.Sent(kPitch).empty());
    QCOMPARE(p.Input(kPitch), QString("-"));
    p.Type("25");
    QCOMPARE(p.Sent(kPitch), (std::vector<QString>{Scalar(-2), Scalar(-25)}));
    QCOMPARE(p.Cell(EditCol::Selected, kPitch), QString("-25"));
    QCOMPARE(p.page->Knob->value(), -25);
    QCOMPARE(p.page->PosLbl->text(), QString("-25 "));
  }

  void aValueAboveTheRangeIsResetToZero() {
    Page p;
    p.Click(kLevel);
    p.Type("150");
    QCOMPARE(p.Sent(kLevel), (std::vector<QString>{Scalar(1), Scalar(15), Scalar(0)}));
    QCOMPARE(p.Input(kLevel), QString("0"));
    QCOMPARE(p.page->cellDelegate()->openEditor()->text(), QString("0"));
  }

  void anAddressBeyondSevenBitsIsShownAsAnErrorAndNothingIsSent() {
    Page p;
    p.w->model().Datagrid.SetCell(DefCol::Address1, kLevel, "0080");
    p.Click(kLevel);
    p.Type("5");
    QVERIFY(p.Sent(kLevel).empty());
    QCOMPARE(p.dialogs.errors,
             std::vector<std::string>{"Row 4 (Level): address 0080 0000 with value code 0005 does not "
                                      "fit the 7-bit bytes of a parameter change; nothing was sent."});
    QCOMPARE(p.Input(kLevel), QString("5"));  // not a conversion error: the typed text stays
  }

  void aValueOutsideARangeWithoutZeroGoesToTheNearerEnd() {
    Page p;
    p.w->model().Datagrid.SetCell(DefCol::Low, kLevel, "1");
    p.w->model().Datagrid.SetCell(DefCol::High, kLevel, "16");
    p.Click(kLevel);
    p.Type("17");
    QCOMPARE(p.Sent(kLevel), (std::vector<QString>{Scalar(1), Scalar(1)}));  // "1", then "17" put back to 1
    QCOMPARE(p.Input(kLevel), QString("1"));
  }

  void deletingTheTextPutsZeroBackAndSendsIt() {
    Page p;
    p.Click(kLevel);
    p.Type("5");
    p.Sent(kLevel);
    p.Key(Qt::Key_Backspace);
    QCOMPARE(p.Input(kLevel), QString("0"));
    QCOMPARE(p.Sent(kLevel), (std::vector<QString>{Scalar(0)}));
  }

  void escapePutsBackTheOldTextAndSendsIt() {
    Page p;
    p.Click(kLevel);
    p.Type("12");
    p.Key(Qt::Key_Return);
    p.Sent(kLevel);
    p.Type("7");
    QCOMPARE(p.Input(kLevel), QString("7"));
    p.Key(Qt::Key_Escape);
    QCOMPARE(p.Input(kLevel), QString("12"));
    QCOMPARE(p.Sent(kLevel), (std::vector<QString>{Scalar(7), Scalar(12)}));
  }

  void leadingZerosAreSentAsTheNumberAndShownAsTyped() {
    Page p;
    p.Click(kLevel);
    p.Type("07");
    QCOMPARE(p.Sent(kLevel).back(), Scalar(7));
    QCOMPARE(p.Cell(EditCol::Selected, kLevel), QString("07"));
  }

  void optionRowsTakeTypedIndexesAndTheMinusBecomesZero() {
    Page p;
    p.Click(kMode);
    QVERIFY(p.page->OptBox->isVisible());
    QCOMPARE(p.page->OptBox->count(), 3);
    QVERIFY(!p.page->Knob->isVisible());
    p.Type("-");
    QCOMPARE(p.Input(kMode), QString("0"));
    QVERIFY(p.Sent(kMode).empty());
    p.Key(Qt::Key_Backspace);
    p.Type("2");
    QCOMPARE(p.Cell(EditCol::Selected, kMode), QString("Drums"));
    QCOMPARE(p.Sent(kMode).back(), Option(2));
  }

  void theDownArrowMovesOnAndSendsTheNextRowAgain() {
    Page p;
    p.Click(kLevel, EditCol::Function);
    p.Sent(kLevel);
    p.w->model().InputGrid.SetCell(EditCol::Input, kPitch, "-7");
    p.Key(Qt::Key_Down);
    QCOMPARE(p.page->CurParamRow(), int(kPitch));
    QCOMPARE(p.Sent(kPitch), (std::vector<QString>{Scalar(-7)}));
  }

  void holdingTheDownArrowSendsOnceForTheRowWhereItStops() {
    Page p;
    p.Click(kLevel, EditCol::Function);
    p.Sent(kLevel);
    // A held key: one press, then a release and a press for every auto-repeat, then the release.
    auto send = [](QEvent::Type type, bool repeat) {
      QKeyEvent event(type, Qt::Key_Down, Qt::NoModifier, QString(), repeat);
      QApplication::sendEvent(QApplication::focusWidget(), &event);
      QCoreApplication::processEvents();
    };
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 3; ++i) {
      send(QEvent::KeyRelease, true);
      send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    QCOMPARE(p.page->CurParamRow(), 8);
    QCOMPARE(p.Sent(8), (std::vector<QString>{Scalar(0)}));
  }

  void otherRowsShowNoControlAndSendNothing() {
    Page p;
    p.Click(kOdd);
    QVERIFY(!p.page->OptBox->isVisible() && !p.page->Knob->isVisible());
    p.Type("3");
    QVERIFY(p.Sent(kOdd).empty());
    p.Click(kGroup, EditCol::Function);
    QCOMPARE(p.Input(kGroup), QString(""));
    p.Key(Qt::Key_Shift);
    QVERIFY(p.Sent(kGroup).empty());
  }

  void optionClicksSendTheIndexAndAFreshListSendsNothing() {
    Page p;
    p.Click(kMode);
    OptionListBox* list = p.page->OptBox;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(2, list->viewport()->height() - 2));
    QVERIFY(p.Sent(kMode).empty());  // a release below the names: no item chosen
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(p.Sent(kMode), (std::vector<QString>{Option(1)}));
    QCOMPARE(p.Input(kMode), QString("1"));
    QCOMPARE(p.Cell(EditCol::Selected, kMode), QString("Double"));
    p.Key(Qt::Key_Down);  // keys in the list choose and send too
    QCOMPARE(p.Sent(kMode), (std::vector<QString>{Option(2)}));
  }

  void theEndOfAnEditBeyondTheListIsAnError() {
    Page p;
    p.Click(kShort);
    p.Type("4");  // in range, but the list names only three values
    QCOMPARE(p.Cell(EditCol::Selected, kShort), QString(""));
    QCOMPARE(p.Sent(kShort), (std::vector<QString>{Option(4)}));
    p.Key(Qt::Key_Return);
    QTRY_COMPARE(p.dialogs.errors.size(), size_t(1));
    QCOMPARE(p.dialogs.errors[0], std::string("List index out of bounds (4)"));
    // The end of the edit sent nothing; the release of Enter applied the value once more.
    QCOMPARE(p.Sent(kShort), (std::vector<QString>{Option(4)}));
  }

  void theKnobSendsOnlyWhenTheUserTurnsIt() {
    Page p;
    p.Click(kLevel);
    p.Key(Qt::Key_Return);
    p.Sent(kLevel);
    p.page->Knob->setFocus();
    QTRY_VERIFY(p.page->Knob->hasFocus());
    p.Key(Qt::Key_Up);
    p.Key(Qt::Key_Up);
    QCOMPARE(p.Sent(kLevel), (std::vector<QString>{Scalar(1), Scalar(2)}));
    QCOMPARE(p.Input(kLevel), QString("2"));
    QCOMPARE(p.Cell(EditCol::Selected, kLevel), QString("2"));
    p.Click(kPitch);  // the range and position change from the program: nothing is sent
    QCOMPARE(p.page->Knob->minimum(), -99);
    QVERIFY(p.Sent(kPitch).empty());
  }

  void beforeAnySelectionTheHandlersWorkOnRowThree() {
    Page p;
    p.page->InputGridView->setFocus();
    QTRY_VERIFY(p.page->InputGridView->hasFocus());
    p.Key(Qt::Key_Shift);
    QCOMPARE(p.page->CurParamRow(), 3);
    QCOMPARE(p.Sent(kMode), (std::vector<QString>{Option(0)}));
  }

  void envelopeRowsShowTheirGraphAndEditsRedrawIt() {
    Page p;
    p.Click(kAmpStart);
    QVERIFY(p.page->AmpPlot->isVisible());
    QVERIFY(!p.page->PitchPlot->isVisible() && !p.page->FilterPlot->isVisible());
    p.Type("40");
    QCOMPARE(p.page->AmpPlot->whiteLine()->at(0), QPointF(0, 40));
    const QList<QPointF> before = p.page->AmpPlot->whiteLine()->points();
    p.Click(kAmpUnread);
    QVERIFY(!p.page->AmpPlot->isVisible());  // an ordinary row hides the plot
    p.Type("55");
    p.Click(kAmpStart + 1);
    QCOMPARE(p.page->AmpPlot->whiteLine()->points(), before);  // row 402 is not read
    p.Click(kPitchStart);
    QVERIFY(p.page->PitchPlot->isVisible() && !p.page->AmpPlot->isVisible());
    QCOMPARE(p.page->PitchPlot->whiteLine()->count(), 5);
    QCOMPARE(p.page->PitchPlot->levelAxis()->min(), -99.0);
    QCOMPARE(p.page->PitchPlot->timeAxis()->max(), 500.0);
  }

  void theTreesScrollToTheLastRowOfTheirGroup() {
    Page p;
    p.Click(kLevel);
    GroupTree* tree = p.page->DatTree;
    QCOMPARE(tree->topLevelItemCount(), 6);
    QVERIFY(!tree->topLevelItem(0)->isExpanded());
    tree->expandAll();
    QTreeWidgetItem* velozone = tree->findItems("Velozone", Qt::MatchExactly | Qt::MatchRecursive).front();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(velozone).center());
    QCOMPARE(p.page->InputGridView->TopRow(), int(kSecondVelozone));
    QCOMPARE(p.page->CurParamRow(), int(kLevel));  // no row selection
    QVERIFY(p.Sent(kLevel).empty());

    // The node "Filter1EG" reaches the heading "Filter1 EG", as the random page's "Filter1 EG" does.
    p.w->model().InputGrid.SetCell(EditCol::Function, 250, "Filter1 EG");
    QTreeWidgetItem* filter = tree->findItems("Filter1EG", Qt::MatchExactly | Qt::MatchRecursive).front();
    tree->scrollToItem(filter);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(filter).center());
    QVERIFY(filter->isSelected());
    QCOMPARE(p.page->InputGridView->TopRow(), 250);

    Table& RndGrid = p.w->model().RndGrid;
    RndGrid.SetRowCount(300);
    RndGrid.SetCell(1, 250, "Filter1 EG");
    GroupTree* randomTree = p.w->randomPage()->RandomTree;
    p.w->pages()->setCurrentWidget(p.w->randomPage());
    randomTree->expandAll();
    QTreeWidgetItem* filter2 = randomTree->findItems("Filter1 EG", Qt::MatchExactly | Qt::MatchRecursive).front();
    randomTree->scrollToItem(filter2);
    QTest::mouseClick(randomTree->viewport(), Qt::LeftButton, {}, randomTree->visualItemRect(filter2).center());
    QCOMPARE(p.w->randomPage()->RndGridView->TopRow(), 250);
    QCOMPARE(p.w->randomPage()->CurRndRow, 1);
  }

  // A right click makes the row under the pointer current, so that "Add To CleanUp" of the
  // menu it opens adds that row: from a press the view sees, and from the menu event alone, as
  // a system that opens the menu before the press reaches the view sends it.
  void aRightClickMakesTheRowUnderThePointerCurrentForItsMenu() {
    for (const bool press : {true, false}) {
      Page p;
      GridView* grid = p.page->InputGridView;
      auto* menu = p.w->findChild<QMenu*>(QStringLiteral("InpPop"));
      QVERIFY(menu);
      p.Click(kLevel);
      for (const int row : {int(kPitch), int(kMode)}) {
        const QModelIndex index = grid->model()->index(grid->tableModel()->ModelRow(row), EditCol::Function);
        const QPoint at = grid->visualRect(index).center();
        if (press) QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent opened(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &opened);
        QVERIFY(menu->isVisible());
        QCOMPARE(p.page->CurParamRow(), row);
        p.w->addToCleanUpItem()->trigger();
        menu->hide();
      }
      const Table& cleangrid = p.w->model().cleangrid;
      QCOMPARE(cleangrid.Cell(CleanCol::Function, 1), std::string("Pitch"));
      QCOMPARE(cleangrid.Cell(CleanCol::Function, 2), std::string("Mode"));
      QCOMPARE(cleangrid.RowCount(), 4);
    }
  }
};

QTEST_MAIN(EditSoundPageTest)
#include "EditSoundPageTest.moc"

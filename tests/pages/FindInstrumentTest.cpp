// The MIDI page finds the instrument through the device inquiry (a fake that answers when the
// test says), marks it, and speaks on its global channel, which is kept between runs.
#include <QtTest>
#include <memory>

#include "EditorWindow.h"
#include "ProgramSettings.h"
#include "QtText.h"

using namespace vexmora;

namespace {

// The window with the fake inquiry, which answers when the test says, and three devices.
struct Window : test::EditorWindow {
  Window()
      : EditorWindow(test::WindowSetup{.inputs = {"Synth:out", "Triton:MIDI Out", "Other:out"},
                                       .outputs = {"Synth:in", "Triton:MIDI In", "Other:in"},
                                       .fakeInquiry = true,
                                       .activate = false,
                                       .connect = false}) {}
  MidiPage& page() { return *w->midiPage(); }
  QComboBox& list() { return *page().DevCombo; }
  // The inquiry's answer arrives on its own thread; the page takes it through its event queue.
  void Answer(std::vector<FoundInstrument> found) {
    inquiry.Answer(std::move(found));
    QCoreApplication::processEvents();
  }
};

FoundInstrument Triton(const std::string& device, int channel) { return {device, {channel, {0x01, 0x05, 0x00, 0x00}}}; }

}  // namespace

class FindInstrumentTest : public QObject {
  Q_OBJECT
 private slots:
  void theOnlyInstrumentFoundIsMarkedAndChosenWithItsChannel() {
    Window win;
    // Each entry is asked on its own ports, by their names.
    QCOMPARE(win.inquiry.asked.size(), size_t(1));
    QCOMPARE(win.inquiry.asked[0].size(), size_t(3));
    QCOMPARE(win.inquiry.asked[0][1], (DeviceEntry{"Triton", "Triton:MIDI Out", "Triton:MIDI In"}));
    QCOMPARE(win.page().FindStatus->text(), QString("Looking for the instrument..."));
    // The list is there to use while the inquiry runs.
    QCOMPARE(win.list().count(), 3);
    QVERIFY(win.list().isEnabled());

    win.Answer({Triton("Triton", 3)});
    QCOMPARE(win.list().itemText(1), QString("Triton    Triton (channel 3, version 1.05)"));
    QCOMPARE(win.list().itemText(0), QString("Synth"));
    QCOMPARE(win.list().currentIndex(), 1);
    QVERIFY(win.page().ConnectChk->isEnabled());
    QCOMPARE(win.page().OutCombo->currentText(), QString("Triton:MIDI In"));
    QCOMPARE(win.page().ChannelSpin->value(), 3);
    QCOMPARE(win.page().FindStatus->text(), QString("Found a Triton on \"Triton\"."));

    // Every message goes out on the instrument's channel.
    win.ClickConnect();
    QVERIFY(SendValue(win.w->model(), 3, 1));
    QCOMPARE(win.midOut.sent.back()[2], uint8_t{0x32});
  }

  void twoFoundAreMarkedAndNoneIsChosen_data() {
    QTest::addColumn<int>("chosen");
    QTest::newRow("nothing chosen") << -1;
    QTest::newRow("the user chose another") << 0;
  }
  void twoFoundAreMarkedAndNoneIsChosen() {
    QFETCH(int, chosen);
    Window win;
    if (chosen >= 0) win.Choose(chosen);
    win.Answer({Triton("Triton", 1), Triton("Other", 16)});
    QCOMPARE(win.list().currentIndex(), chosen);
    QCOMPARE(win.list().itemText(2), QString("Other    Triton (channel 16, version 1.05)"));
    QCOMPARE(win.page().FindStatus->text(), QString("Found 2 Tritons."));
    QCOMPARE(win.page().ChannelSpin->value(), 1);
    // Choosing one takes its channel.
    win.Choose(2);
    QCOMPARE(win.page().ChannelSpin->value(), 16);
    QCOMPARE(win.w->model().Channel, 16);
    QCOMPARE(win.midIn.channel, 16);
  }

  // An entry chosen before its answer came, by the user or again by a refresh, speaks on the
  // channel it answered on.
  void theChosenEntryTakesTheChannelItAnswersOn() {
    Window win;
    win.Choose(1);
    QCOMPARE(win.page().ChannelSpin->value(), 1);
    win.Answer({Triton("Triton", 16)});
    QCOMPARE(win.page().ChannelSpin->value(), 16);
    win.page().ChannelSpin->setValue(1);
    QTest::mouseClick(win.page().RefreshCmd, Qt::LeftButton);
    QCOMPARE(win.list().currentIndex(), 1);
    win.Answer({Triton("Triton", 16)});
    QCOMPARE(win.list().itemText(1), QString("Triton    Triton (channel 16, version 1.05)"));
    QCOMPARE(win.page().ChannelSpin->value(), 16);
    QCOMPARE(win.w->model().Channel, 16);
    QCOMPARE(win.midIn.channel, 16);
  }

  void noneFoundLeavesTheListAsItWas() {
    Window win;
    win.Answer({});
    QCOMPARE(win.list().currentIndex(), -1);
    QCOMPARE(win.list().itemText(1), QString("Triton"));
    QCOMPARE(win.page().FindStatus->text(), QString("No device answered the inquiry as a Triton."));
  }

  void whatWasFoundGoesWhenNoDeviceIsLeft() {
    Window win;
    win.Answer({Triton("Triton:MIDI Out", 1)});
    QCOMPARE(win.page().FindStatus->text(), QString("Found a Triton on \"Triton:MIDI Out\"."));
    win.midIn.plugged = std::vector<std::string>{};
    win.midOut.plugged = std::vector<std::string>{};
    QTest::mouseClick(win.page().RefreshCmd, Qt::LeftButton);
    QCOMPARE(win.list().count(), 0);
    QCOMPARE(win.page().FindStatus->text(), QString());
  }

  void theConnectedDeviceIsNotAskedAndKeepsItsMark() {
    Window win;
    win.Answer({Triton("Triton", 2)});
    win.ClickConnect();
    win.page().FindInstruments();
    QCOMPARE(win.inquiry.asked.back().size(), size_t(2));
    for (const DeviceEntry& asked : win.inquiry.asked.back()) QVERIFY(asked.name != "Triton");
    win.Answer({});
    QCOMPARE(win.list().itemText(1), QString("Triton    Triton (channel 2, version 1.05)"));
    QVERIFY(win.midOut.IsOpen());
  }

  void anAnswerAfterTheWindowWentIsDropped() {
    auto win = std::make_unique<Window>();
    win->w.reset();
    QCOMPARE(win->inquiry.cancels, 1);
    QVERIFY(!win->inquiry.Running());
  }

  void theChannelIsKeptBetweenRuns() {
    Window win;
    QCOMPARE(win.page().ChannelSpin->value(), 1);
    win.page().ChannelSpin->setValue(9);
    QCOMPARE(win.w->model().Channel, 9);
    win.w.reset();
    win.Open();
    QCOMPARE(win.page().ChannelSpin->value(), 9);
    QCOMPARE(win.w->model().Channel, 9);
    QCOMPARE(win.midIn.channel, 9);
  }

  // The device chosen comes back at the next start where it is listed, and wins over the only
  // instrument found; where it is gone, nothing is chosen for it.
  void theDeviceIsKeptBetweenRuns() {
    Window win;
    win.Choose(2);
    win.w.reset();
    win.Open();
    QCOMPARE(win.list().currentIndex(), 2);
    QVERIFY(win.page().ConnectChk->isEnabled());
    win.Answer({Triton("Triton", 1)});
    QCOMPARE(win.list().currentIndex(), 2);
    win.ClickConnect();
    QVERIFY(win.midOut.IsOpen());
    QCOMPARE(win.midOut.Device(), std::string("Other:in"));

    win.w.reset();
    win.midIn.devices = {"Synth:out"};
    win.midOut.devices = {"Synth:in"};
    win.Open();
    QCOMPARE(win.list().currentIndex(), -1);
  }

  void aDeviceKeptByAnEarlierReleaseIsFoundByItsInput() {
    Window win;
    win.w.reset();
    ProgramSettings().setValue("midi/device", "Triton:MIDI Out");
    win.Open();
    QCOMPARE(win.list().currentIndex(), 1);
  }

  void aSettingOutsideTheChannelsGivesChannelOne() {
    Window win;
    win.w.reset();
    ProgramSettings().setValue("midi/channel", "17");
    win.Open();
    QCOMPARE(win.page().ChannelSpin->value(), 1);
    QCOMPARE(win.w->model().Channel, 1);
  }
};

QTEST_MAIN(FindInstrumentTest)
#include "FindInstrumentTest.moc"

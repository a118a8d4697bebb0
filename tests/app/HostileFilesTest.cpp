// Every file the program reads, spoilt in each way a disk can spoil it, goes through what reads
// it: the window's start-up or the command that loads it, and the companion's commands. Each is
// refused with a message that names the file and says why, or read; what it was to fill stays as
// it was, and no file is written in part.
#include <unistd.h>

#include <QtTest>
#include <filesystem>
#include <functional>
#include <map>

#include "EditorWindow.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "RunCommand.h"
#include "SoundFile.h"
#include "TableFile.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// A file the program reads: where it lies in the program folder, what it holds when good, what
// the window does to read it (nothing: the start-up reads it) and the companion's commands that
// read it ({file}, {data} the data folder, {out} a file to write).
struct Reader {
  const char* name;
  std::function<fs::path(const fs::path& program)> place;
  std::function<std::string(const fs::path& program)> good;
  std::function<void(test::EditorWindow&, const fs::path&)> read;
  std::vector<std::string> commands;
  bool capped = true;  // refused beyond the file size cap; the others are read in bounded memory
};

// How a file is spoilt, and what a refusal of it says; nullptr where the result may be read.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> spoil;
  const char* why;
};

std::string Shipped(const fs::path& program, const char* name) { return test::ReadBytes(program / "Data" / name); }

// A history of one sound, the init sound, as the editor keeps it.
std::string OneSoundHistory(const fs::path& program) {
  std::vector<std::string> lines = ReadSoundLines(program / "Data" / "init.vxf");
  std::string text = "***VexmoraHistory***\r\n1\t1\t" + std::to_string(lines.size() - 3) + "\t0\t\r\n1767225600000\t0\tInit\t\r\n";
  for (size_t i = 1; i + 2 < lines.size(); ++i) text += lines[i] + "\t";
  return text + "\r\n***End***\r\n";
}

void Load(QAction* item, test::EditorWindow& e, const fs::path& file) {
  e.dialogs.openAnswers.push_back(file);
  item->trigger();
}

const std::vector<std::string> kTableCommands = {"check --data {data}", "messages {data}/init.vxf --data {data}"};

std::vector<Reader> Readers() {
  auto table = [](const char* name) {
    return Reader{name, [name](const fs::path& p) { return p / "Data" / name; },
                  [name](const fs::path& p) { return Shipped(p, name); }, nullptr, kTableCommands};
  };
  return {
      table("Data2.dat"),
      table("Data1.dat"),
      table("Record.dat"),
      table("Moved.dat"),
      table("All.rnd"),
      table("init.vxf"),
      {"Help.txt", [](const fs::path& p) { return p / "Data" / "Help.txt"; },
       [](const fs::path& p) { return Shipped(p, "Help.txt"); },
       [](test::EditorWindow& e, const fs::path&) {
         e.w->showInProgramItem()->setChecked(true);
         e.w->helpItem()->trigger();
       },
       {}},
      {"a sound file", [](const fs::path& p) { return p / "mySounds" / "a.vxf"; },
       [](const fs::path& p) { return Shipped(p, "init.vxf"); },
       [](test::EditorWindow& e, const fs::path& f) { Load(e.w->loadSoundItem(), e, f); },
       {"messages {file} --data {data}", "vxf2syx {file} {out} --data {data}"}},
      {"a random list", [](const fs::path& p) { return p / "myRandom" / "a.rnd"; },
       [](const fs::path& p) { return Shipped(p, "All.rnd"); },
       [](test::EditorWindow& e, const fs::path& f) { Load(e.w->loadRandomItem(), e, f); }, {}},
      {"a clean-up list", [](const fs::path& p) { return p / "myCleanup" / "a.cln"; },
       [](const fs::path&) { return std::string("Number\tFunction\tValues\tInp\tSelected\t\r\n3\tOscillator Mode\t0...2\t1\t\t\r\n"); },
       [](test::EditorWindow& e, const fs::path& f) { Load(e.w->loadCleanupItem(), e, f); }, {}},
      {"the kept random list", [](const fs::path& p) { return p / "myRandom" / "Kept.rnd"; },
       [](const fs::path& p) { return Shipped(p, "All.rnd"); }, nullptr, {}},
      {"the kept clean-up list", [](const fs::path& p) { return p / "myCleanup" / "Kept.cln"; },
       [](const fs::path&) { return std::string("Number\tFunction\tValues\tInp\tSelected\t\r\n3\tOscillator Mode\t0...2\t1\t\t\r\n"); },
       nullptr, {}},
      {"a capture table", [](const fs::path& p) { return p / "SyxData" / "a.sdt"; },
       [](const fs::path& p) { return Shipped(p, "Data2.dat"); },
       [](test::EditorWindow& e, const fs::path& f) {
         e.dialogs.openAnswers.push_back(f);
         QTest::mouseClick(e.w->midiPage()->Lcmd, Qt::LeftButton);
       },
       {"apply {file} --data {data}"}},
      {"the learn table", [](const fs::path& p) { return p / "SyxData" / "Learn.sdt"; },
       [](const fs::path& p) { return Shipped(p, "Data2.dat"); },
       [](test::EditorWindow& e, const fs::path&) {
         e.dialogs.confirmAnswers = {true, false};  // go on with the kept table, then stop
         QTest::mouseClick(e.w->midiPage()->Addresses->LearnCmd, Qt::LeftButton);
       },
       {}},
      {"a .syx file", [](const fs::path& p) { return p / "SyxData" / "a.syx"; },
       [](const fs::path& p) {
         // The init sound as a dump, as the companion writes it.
         const fs::path dump = p / "init.syx";
         test::RunCommand(test::Quoted(VEXMORA_CLI) + " vxf2syx " + test::Quoted((p / "Data" / "init.vxf").string()) +
                          " " + test::Quoted(dump.string()) + " --data " + test::Quoted((p / "Data").string()));
         return test::ReadBytes(dump);
       },
       [](test::EditorWindow& e, const fs::path& f) { Load(e.w->importSysExItem(), e, f); },
       {"syx2vxf {file} {out} --data {data}"}, false},
      {"History.vxh", [](const fs::path& p) { return p / "mySounds" / "History.vxh"; },
       OneSoundHistory, nullptr, {}, false},
      {"the settings", [](const fs::path&) { return ToPath(ProgramSettings().fileName()); },
       [](const fs::path&) { return std::string("[history]\nbound=20\n"); }, nullptr, {}, false},
  };
}

// Line ends of the other kind: CR LF for LF, LF alone for CR LF.
std::string OtherLineEnds(const std::string& text) {
  std::string out;
  const bool crlf = text.find("\r\n") != std::string::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (crlf && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (!crlf && text[i] == '\n') out += '\r';
    out += text[i];
  }
  return out;
}

std::vector<Damage> Damages() {
  auto rewrite = [](std::function<std::string(std::string)> change) {
    return [change](const fs::path& f) { test::WriteBytes(f, change(test::ReadBytes(f))); };
  };
  return {
      {"empty", rewrite([](std::string) { return std::string(); }), nullptr},
      {"100 MB",
       [](const fs::path& f) { fs::resize_file(f, std::uintmax_t{100} << 20); },  // sparse: cheap to make
       "it is larger than "},  // the cap of its kind: 16 MB for most, 1 MB for a list
      {"binary", rewrite([](std::string) {
         std::string bytes("\x89PNG\r\n\x1a\n", 8);
         for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 37 % 256);
         return bytes;
       }),
       nullptr},
      {"a line of a million TABs", rewrite([](std::string t) { return t + std::string(1000000, '\t') + "\r\n"; }),
       nullptr},
      {"not UTF-8", rewrite([](std::string t) { return t + "caf\xe9 \xff\xfe\xc3\x28\r\n"; }), nullptr},
      {"other line ends", rewrite(OtherLineEnds), nullptr},
      {"a folder",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
       },
       "it is a folder"},
      {"unreadable", [](const fs::path& f) { fs::permissions(f, fs::perms::none); },
       "it cannot be read: permission denied"},
      {"a loop of symbolic links",
       [](const fs::path& f) {
         fs::remove(f);
         fs::create_symlink(f.filename().string() + ".other", f);
         fs::create_symlink(f.filename(), f.string() + ".other");
       },
       "it is a loop of symbolic links"},
  };
}

// What stands at a path, without following links, for "nothing was written over it".
std::string Standing(const fs::path& f) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(f, ec);
  if (fs::is_symlink(st)) return "link to " + fs::read_symlink(f, ec).string();
  if (fs::is_directory(st)) return "folder";
  if (!fs::exists(st)) return "nothing";
  return "file of " + std::to_string(fs::file_size(f, ec)) + " bytes, " +
         std::to_string(fs::last_write_time(f, ec).time_since_epoch().count());
}

std::string Filled(std::string command, const std::map<std::string, std::string>& values) {
  for (const auto& [key, value] : values)
    for (size_t at; (at = command.find(key)) != std::string::npos;) command.replace(at, key.size(), value);
  return command;
}

// The tables a refused load would have filled.
std::string Tables(const ProgramModel& m) {
  return TableFileBytes(m.InputGrid) + TableFileBytes(m.RndGrid) + TableFileBytes(m.cleangrid) +
         TableFileBytes(m.SyxGrid);
}

}  // namespace

class HostileFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void eachFileSpoiltInEachWay_data() {
    QTest::addColumn<int>("reader");
    QTest::addColumn<int>("damage");
    const std::vector<Reader> readers = Readers();
    const std::vector<Damage> damages = Damages();
    for (size_t r = 0; r < readers.size(); ++r)
      for (size_t d = 0; d < damages.size(); ++d)
        QTest::newRow((std::string(readers[r].name) + ", " + damages[d].name).c_str()) << int(r) << int(d);
  }

  void eachFileSpoiltInEachWay() {
    QFETCH(int, reader);
    QFETCH(int, damage);
    const Reader r = Readers()[static_cast<size_t>(reader)];
    const Damage d = Damages()[static_cast<size_t>(damage)];
    const bool unreadable = std::string(d.name) == "unreadable";
    if (unreadable && ::geteuid() == 0) QSKIP("root reads a file whatever its permissions");
    if (std::string(d.name) == "other line ends" && std::string(r.name) == "a .syx file")
      QSKIP("a .syx file has no lines");
    // A refusal says why; a file that may be read says nothing in particular.
    const char* why = d.why && (r.capped || std::string(d.name) != "100 MB") ? d.why : nullptr;

    fs::path file;
    std::string history, before;  // the history and the spoilt file as they were before the start
    test::EditorWindow e(test::WindowSetup{.prepare = [&](const fs::path& program) {
      history = OneSoundHistory(program);
      test::WriteBytes(program / "mySounds" / "History.vxh", history);
      file = r.place(program);
      test::WriteBytes(file, r.good(program));
      d.spoil(file);
      before = Standing(file);
    }});

    const size_t atStart = e.dialogs.errors.size();
    const std::string tables = Tables(e.w->model());
    if (r.read) r.read(e, file);
    const std::vector<std::string> said(e.dialogs.errors.begin(), e.dialogs.errors.end());
    const bool byCommand = e.dialogs.errors.size() > atStart;
    const std::string first = said.empty() ? std::string() : byCommand ? said[atStart] : said.front();

    const std::string name = file.filename().string();
    if (why) {
      QVERIFY2(!said.empty(), "nothing was said");
      QVERIFY2(first.find(name) != std::string::npos && first.find(why) != std::string::npos, first.c_str());
    } else if (std::string(d.name) == "other line ends") {
      QVERIFY2(said.empty(), said.empty() ? "" : said.front().c_str());
    } else if (!said.empty()) {
      QVERIFY2(first.find(name) != std::string::npos, first.c_str());
    }
    // A load that was refused filled nothing in part.
    if (byCommand) QVERIFY2(Tables(e.w->model()) == tables, "a refused load changed a table");

    // The files the editor keeps itself: a damaged one is set aside or written anew.
    const bool kept = std::string(r.name) == "History.vxh" || std::string(r.name) == "the settings" ||
                      std::string(r.name).starts_with("the kept ");
    e.w.reset();  // the window's close writes what it keeps
    if (!kept) QCOMPARE(Standing(file), before);
    if (!kept && !r.read) {
      // Tables that fail the check leave the history as it was, not set aside as damaged.
      QCOMPARE(test::ReadBytes(e.programDir / "mySounds" / "History.vxh"), history);
      QVERIFY(!fs::exists(e.programDir / "mySounds" / "History.vxh.bad"));
    }
    std::error_code ec;  // a history that was refused has been set aside
    if (unreadable) fs::permissions(file, fs::perms::owner_all, ec);

    // The companion's commands that read the file: refused the same way, in a bounded report,
    // and what they write is not written.
    const fs::path out = e.dir / "out.file";
    for (const std::string& command : r.commands) {
      const std::string line = Filled(command, {{"{file}", test::Quoted(file.string())},
                                                {"{data}", test::Quoted((e.programDir / "Data").string())},
                                                {"{out}", test::Quoted(out.string())}});
      if (unreadable) fs::permissions(file, fs::perms::none);
      const test::CommandResult result = test::RunCommand(test::Quoted(VEXMORA_CLI) + " " + line);
      if (unreadable) fs::permissions(file, fs::perms::owner_all);
      const std::string text = result.err + result.out;
      const std::string trace = command + ": " + text.substr(0, 2000);
      QVERIFY2(text.size() < 64 * 1024, trace.c_str());
      if (why) {
        QVERIFY2(result.status != 0, trace.c_str());
        QVERIFY2(text.find(name) != std::string::npos && text.find(why) != std::string::npos, trace.c_str());
      } else if (std::string(d.name) == "other line ends") {
        QVERIFY2(result.status == 0, trace.c_str());
      } else if (result.status != 0) {
        QVERIFY2(text.find(name) != std::string::npos, trace.c_str());
      }
      if (result.status != 0) QVERIFY2(!fs::exists(out), trace.c_str());
      fs::remove(out);
    }
  }
};

}  // namespace vexmora

QTEST_MAIN(vexmora::HostileFilesTest)
#include "HostileFilesTest.moc"

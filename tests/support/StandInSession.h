#pragma once
// The editor's window on JACK beside the stand-in instrument, started as its own process:
// what the end-to-end tests of a page share.

#include <QString>
#include <chrono>
#include <string>
#include <vector>

#include "JackEditor.h"
#include "JackQuery.h"
#include "StandInProcess.h"

namespace vexmora::test {

template <class Editor = JackEditor>
struct StandInSession {
  StandInProcess standIn;
  Editor editor;
  explicit StandInSession(const std::vector<std::string>& options = {}) : standIn(options) {}
  // Chooses the stand-in on the MIDI page and connects; true once the stand-in's output
  // reaches the editor too, for what it sends before the connection is in JACK's graph
  // reaches no one.
  bool Connect() {
    if (!standIn.Ready()) return false;
    const int index = editor.IndexOf(QString::fromStdString(standIn.Client()));
    if (index < 0) return false;
    editor.Connect(index);
    return editor.Connected() && WaitForConnections(standIn.Client() + ":MIDI Out", 1, std::chrono::seconds(20)) > 0;
  }
  ProgramModel& model() { return editor.model; }
  // The Note Ons the stand-in has logged.
  size_t NotesLogged() {
    size_t n = 0;
    for (const std::string& line : standIn.Process().Lines()) n += line.find("  Note On ") != std::string::npos;
    return n;
  }
};

}  // namespace vexmora::test

#pragma once
// Dialogs for tests: file choices and answers come from queues, error boxes are recorded.

#include <deque>
#include <string>
#include <vector>

#include "Dialogs.h"

namespace vexmora::test {

class ScriptedDialogs : public Dialogs {
 public:
  std::deque<std::optional<std::filesystem::path>> openAnswers;
  std::deque<std::optional<std::filesystem::path>> saveAnswers;
  std::deque<bool> confirmAnswers;
  std::vector<FileDialogSpec> openRequests, saveRequests;
  std::vector<std::string> questions;
  std::vector<std::string> errors;
  std::vector<MessageText> errorTexts;  // how each error's text reads

  // The start-up says first when the tables it reads fail the data check, as the small tables of
  // many tests do: the errors besides that one.
  std::vector<std::string> ErrorsBesidesDataCheck() const {
    std::vector<std::string> rest;
    for (const std::string& e : errors)
      if (!(e.starts_with("The tables in ") && e.find(" do not pass the data check") != std::string::npos))
        rest.push_back(e);
    return rest;
  }

  std::optional<std::filesystem::path> OpenFile(const FileDialogSpec& spec) override {
    openRequests.push_back(spec);
    return Next(openAnswers);
  }
  std::optional<std::filesystem::path> SaveFile(const FileDialogSpec& spec) override {
    saveRequests.push_back(spec);
    return Next(saveAnswers);
  }
  bool Confirm(const std::string& question) override {
    questions.push_back(question);
    if (confirmAnswers.empty()) return false;
    bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
  }
  void ShowError(const std::string& message, MessageText text) override {
    errors.push_back(message);
    errorTexts.push_back(text);
  }

 private:
  static std::optional<std::filesystem::path> Next(std::deque<std::optional<std::filesystem::path>>& q) {
    if (q.empty()) return std::nullopt;
    auto answer = q.front();
    q.pop_front();
    return answer;
  }
};

}  // namespace vexmora::test

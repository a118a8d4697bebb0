#pragma once
// The program's link on JACK: the one client, the two ports and the answers they share, and
// the inquiry on the same client.

#include "InstrumentAnswers.h"
#include "JackInquiry.h"
#include "JackPorts.h"
#include "JackSession.h"

namespace vexmora {

struct JackLink {
  explicit JackLink(const std::string& clientName = "Vexmora Editor", Pacing pacing = {},
                    std::chrono::milliseconds replyWait = JackInquiry::kReplyWait)
      : session(clientName), input(session, &answers), output(session, answers, pacing), inquiry(session, replyWait) {}
  ~JackLink() {
    output.Close();
    input.Close();
  }
  JackLink(const JackLink&) = delete;
  JackLink& operator=(const JackLink&) = delete;

  JackSession session;
  InstrumentAnswers answers;
  JackInput input;
  JackOutput output;
  JackInquiry inquiry;
};

}  // namespace vexmora

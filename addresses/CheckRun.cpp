/*
 * Runs CheckAddresses on a thread started by the constructor and joined by the destructor. The
 * lambda and the options point into this object, so it must outlive the thread.
 */
#include "CheckRun.h"

namespace vexmora {

CheckRun::CheckRun(Table Datagrid, RecordLayout layout, std::vector<int> rows, AddressCheckOptions options,
                   std::function<void()> posted, std::function<void()> ended)
    : Datagrid_(std::move(Datagrid)), layout_(std::move(layout)), mailbox_(options.channel, std::move(posted)) {
  rows_ = rows.size();
  options.stop = &stop_;
  options.progress = [this](size_t decided, size_t) { decided_ = decided; };
  thread_ = std::thread([this, rows = std::move(rows), options = std::move(options), ended = std::move(ended)] {
    try {
      result_ = CheckAddresses(Datagrid_, layout_, mailbox_, rows, options);
    } catch (const std::exception& e) {
      failure_ = e.what();
    }
    // Set after result_ or failure_ is written, so whoever sees Ended() true can read either
    // without a lock.
    ended_ = true;
    ended();
  });
}

CheckRun::~CheckRun() {
  // The flag goes up before the mailbox closes, so it is already set when a waiting check wakes.
  stop_ = true;
  mailbox_.Close();
  if (thread_.joinable()) thread_.join();
}

}  // namespace vexmora

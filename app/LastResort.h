#pragma once
// The last-resort handler: for a failure that escapes start-up itself.

#include <exception>
#include <string>

namespace vesk {

// Shows the failure in a task-modal box captioned "アプリケーション エラー"
// with its class, the program's file name and the offset of the start-up code
// in it, and returns the exit code 1 for the process to end with.
int LastResortHandler(std::exception_ptr caught) noexcept;
// The same for a failure already described by its class name and message.
int LastResortHandler(const std::string& className, const std::string& message) noexcept;

}  // namespace vesk

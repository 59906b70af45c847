/*
 * Builds the one-line message of a run-time error and throws it with its code, so it never
 * returns.
 */
#include "common/runerror.h"

namespace krokit {

void Fail(int code, std::string_view operation, std::string_view name) {
  std::string message = "Runtime error " + std::to_string(code) + " at ";
  message.append(operation);
  message += " \"";
  message.append(name);
  message += "\".";
  throw RunError(code, message);
}

}  // namespace krokit

// Commands whose core operations are not part of this build yet.
#include "cli/command_table.h"

namespace velmora::cli {

namespace {
int Unavailable(const CommandContext& ctx) {
  return Failure(ctx.io, "'" + ctx.invocation.command + "' is not available in this build yet");
}
}  // namespace

int RunRead(const CommandContext& ctx) { return Unavailable(ctx); }
int RunApply(const CommandContext& ctx) { return Unavailable(ctx); }
int RunReset(const CommandContext& ctx) { return Unavailable(ctx); }

}  // namespace velmora::cli

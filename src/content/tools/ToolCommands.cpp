/*
 * Runs one of the command-line tools when the first argument names it, passing on the arguments
 * after it. `code` is written only on a true return, so a false result leaves the caller's value
 * alone.
 */
#include "content/tools/ToolCommands.h"

#include <filesystem>
#include <system_error>

#include "content/tools/AnalyticsSummary.h"
#include "content/tools/BalanceCommand.h"
#include "content/tools/ConfigCheck.h"

namespace lf {

bool ToolCommands::Run(const std::vector<std::string>& args, const std::string& executable, int& code) {
    if (args.empty()) return false;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "balance") {
        // The workers must be this very build, wherever it was started from.
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        // If the link cannot be read, the path handed in by the caller is used instead.
        code = BalanceCommand::Main(rest, ec ? executable : self.string());
        return true;
    }
    if (args[0] == "check-config") {
        code = ConfigCheck::Main(rest);
        return true;
    }
    if (args[0] == "analytics") {
        code = AnalyticsSummary::Main(rest);
        return true;
    }
    return false;
}

}  // namespace lf

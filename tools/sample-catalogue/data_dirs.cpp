/*
 * Finds the generated data folders from the executable's own location, read through /proc, so the
 * result does not depend on the working directory.
 */
#include "data_dirs.h"

#include <filesystem>
#include <system_error>

namespace sample {

std::string programDir()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

std::string locateDataDir(const std::string &programDir, const std::string &name)
{
    // An empty path would make the candidates below relative to the working directory.
    if (programDir.empty())
        return {};
    const std::filesystem::path dir(programDir);
    for (const std::filesystem::path &candidate : {dir / name, dir / ".." / ".." / "share" / "tavelo" / "sample-catalogue" / name}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return std::filesystem::weakly_canonical(candidate, error).string();
    }
    return {};
}

} // namespace sample

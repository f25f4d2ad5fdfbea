/*
 * Writes whole files by way of a temporary, and reads whole files back. Replace relies on
 * CreateWith, which fills the file that CreateBeside makes, and then renames it over the target. A
 * step that fails after the temporary exists closes what it opened and removes it, so callers
 * clean up only after success. Failures are reported as false or -1 with a message in error.
 */
#include "engine/prefs/SafeFile.h"

#include <fmt/format.h>

#include <fcntl.h>  // open
#include <unistd.h> // write, fsync, close, getpid

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine
{
namespace fs = std::filesystem;

int SafeFile::CreateBeside(const fs::path& target, fs::path& temp, std::string& error)
{
    // Names already taken (a file, or a link someone planted) are skipped, never opened.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        // Starts again from target on each try, or the suffixes would pile up. Keeping the same
        // folder also keeps the later rename within one file system.
        temp = target;
        temp += fmt::format(".tmp-{}-{}", static_cast<long>(::getpid()), counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0)
            return fd;
        // Only a taken name is worth another try; a missing folder or a refused permission would
        // fail the same way for the next name.
        if (errno != EEXIST && errno != ELOOP)
        {
            error = fmt::format("cannot write {}: cannot create {}: {}", target.string(), temp.filename().string(),
                                std::strerror(errno));
            return -1;
        }
    }
    error = fmt::format("cannot write {}: every name tried for its temporary file is taken", target.string());
    return -1;
}

bool SafeFile::CreateWith(const fs::path& target, std::string_view bytes, fs::path& temp, std::string& error)
{
    const int fd = CreateBeside(target, temp, error);
    if (fd < 0)
        return false;
    std::error_code ec;
    // The caller builds the message before this runs, so close and remove cannot disturb the errno
    // it describes.
    auto fail = [&](std::string what) {
        error = std::move(what);
        ::close(fd);
        fs::remove(temp, ec);
        return false;
    };
    // write may take only part of the bytes, so the loop goes on from done. Empty input skips it
    // and leaves an empty file.
    for (std::size_t done = 0; done < bytes.size();)
    {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno, so it is reported as EIO rather than looping
        // forever.
        if (n <= 0)
            return fail(fmt::format("cannot write {}: {}", temp.string(), std::strerror(n < 0 ? errno : EIO)));
        done += static_cast<std::size_t>(n);
    }
    // On the disk before the caller's rename: after a power cut the target is the old file or the new one, never
    // an empty one.
    if (::fsync(fd) != 0)
        return fail(fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno)));
    // Does not go through fail, which would close the descriptor a second time.
    if (::close(fd) != 0)
    {
        error = fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool SafeFile::Replace(const fs::path& target, std::string_view bytes, std::string& error)
{
    fs::path temp;
    if (!CreateWith(target, bytes, temp, error))
        return false;
    std::error_code ec;
    // The rename swaps the name in one step, so a reader opening target finds the old content or
    // the new, never a mixture.
    fs::rename(temp, target, ec);
    if (ec)
    {
        // The message is taken from ec before remove overwrites it.
        error = fmt::format("cannot write {}: {}", target.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool SafeFile::Read(const fs::path& file, std::string& bytes, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = fmt::format("cannot read {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    // Replaces whatever bytes held before; binary mode keeps the content byte for byte.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        error = fmt::format("cannot read {}", file.string());
        return false;
    }
    return true;
}

} // namespace engine

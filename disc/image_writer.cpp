#include "disc/image_writer.h"

// libisofs declares the burn source only when told that libburn is absent.
#define LIBISOFS_WITHOUT_LIBBURN yes
#include <fcntl.h>
#include <libisofs/libisofs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "disc/cd_walk.h"
#include "disc/disc_kind.h"
#include "platform/temporary_files.h"

namespace disc {

namespace {

// Large pieces keep the writes few; the library's own buffer between its
// thread and this one stays at its default of a few megabytes.
constexpr int kPiece = 1 << 20;

std::string LibraryError(int code) { return iso_error_to_msg(code); }

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        iso_init();
        // Failures come back as results and are reported by the caller.
        char never[] = "NEVER";
        char prefix[] = "";
        iso_set_msgs_severities(never, never, prefix);
        // Names on this system are UTF-8 whatever the locale says, and the
        // library would otherwise turn every other character into "_".
        char utf8[] = "UTF-8";
        iso_set_local_charset(utf8, 0);
    });
}

struct ImageDeleter {
    void operator()(IsoImage* image) const { iso_image_unref(image); }
};
struct OptsDeleter {
    void operator()(IsoWriteOpts* opts) const { iso_write_opts_free(opts); }
};
// Freeing the source ends the library's writing thread, done or not.
struct SourceDeleter {
    void operator()(burn_source* source) const {
        source->free_data(source);
        std::free(source);
    }
};

class TreeBuilder {
  public:
    explicit TreeBuilder(IsoImage* image) : image_(image) {}

    // Adds the folder's entries under `parent`, in name order, folders
    // whole; 1, or the library's error.
    int Add(IsoDir* parent, const CdFolder& folder) {
        if (folder.error() != 0) return failed(folder.native(), ISO_FILE_CANT_ADD);
        for (const CdFolderEntry& e : folder.entries()) {
            if (!S_ISDIR(e.st.st_mode) && !S_ISREG(e.st.st_mode) && !S_ISLNK(e.st.st_mode))
                continue;
            const std::string path = folder.NativePathOf(e);
            IsoNode* node = nullptr;
            const int r = iso_tree_add_node(image_, parent, path.c_str(), &node);
            if (r < 0) return failed(path, r);
            if (S_ISDIR(e.st.st_mode)) {
                const int sub = Add(reinterpret_cast<IsoDir*>(node), folder.Open(e));
                if (sub < 0) return sub;
            }
        }
        return 1;
    }

    const std::string& error() const { return error_; }

  private:
    int failed(const std::string& path, int code) {
        error_ = path + ": " + LibraryError(code);
        return code;
    }

    IsoImage* image_;
    std::string error_;
};

int AddAutorun(IsoImage* image, const std::string& bytes) {
    auto* copy = static_cast<unsigned char*>(std::malloc(bytes.size()));
    if (!copy) return ISO_OUT_OF_MEM;
    std::copy(bytes.begin(), bytes.end(), copy);
    IsoStream* stream = nullptr;
    int r = iso_memory_stream_new(copy, bytes.size(), &stream);
    if (r < 0) {
        std::free(copy);
        return r;
    }
    // The new file takes the stream's reference.
    r = iso_tree_add_new_file(iso_image_get_root(image), "autorun.inf", stream, nullptr);
    if (r < 0) iso_stream_unref(stream);
    return r;
}

std::unique_ptr<burn_source, SourceDeleter> StartImage(IsoImage* image, int& code) {
    IsoWriteOpts* raw = nullptr;
    code = iso_write_opts_new(&raw, 0);
    if (code < 0) return nullptr;
    const std::unique_ptr<IsoWriteOpts, OptsDeleter> opts(raw);
    // Level 3 lets a file of 4 GiB or more through when the author insists.
    iso_write_opts_set_iso_level(raw, 3);
    iso_write_opts_set_rockridge(raw, 1);
    iso_write_opts_set_joliet(raw, 1);
    burn_source* source = nullptr;
    code = iso_image_create_burn_source(image, raw, &source);
    if (code < 0) return nullptr;
    return std::unique_ptr<burn_source, SourceDeleter>(source);
}

// The disk starts on each piece as soon as it is written, so that the
// final flush finds little left to do and writing the image overlaps with
// making it. Only a hint: the flush at the end is what makes it durable.
void StartWriteBack(int fd, std::uint64_t offset, std::uint64_t size) {
    ::sync_file_range(fd, static_cast<off64_t>(offset), static_cast<off64_t>(size),
                      SYNC_FILE_RANGE_WRITE);
}

// Ends the library's writing thread early; only sources of version 1 and
// later (those without `read`) have the call.
void Cancel(burn_source* source) {
    if (!source->read) source->cancel(source);
}

// The new name lasts once the folder that holds it is on the disk.
void FlushFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string Errno(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// Copies the whole image from `source` to `fd`; empty, or why not.
std::string CopyImage(burn_source* source, int fd, const ImageRequest& request,
                      std::uint64_t total) {
    const auto write = request.write ? request.write : [](int f, const void* b, std::size_t n) {
        return ::write(f, b, n);
    };
    std::vector<unsigned char> piece(kPiece);
    std::uint64_t written = 0;
    while (written < total) {
        // The source delivers whole pieces only: the last one is asked for
        // at the size that is left.
        const int want = static_cast<int>(std::min<std::uint64_t>(kPiece, total - written));
        const int got = source->read ? source->read(source, piece.data(), want)
                                     : source->read_xt(source, piece.data(), want);
        if (got < 0) return "the image could not be made";
        if (got == 0) break;
        for (int at = 0; at < got;) {
            const ssize_t n = write(fd, piece.data() + at, static_cast<std::size_t>(got - at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Errno("cannot write " + request.output, n < 0 ? errno : EIO);
            at += static_cast<int>(n);
        }
        StartWriteBack(fd, written, static_cast<std::uint64_t>(got));
        written += static_cast<std::uint64_t>(got);
        if (request.progress) request.progress(written, total);
    }
    if (written != total) return "the image ended after " + GroupedNumber(written) + " bytes";
    if (::fsync(fd) != 0) return Errno("cannot write " + request.output, errno);
    return {};
}

}  // namespace

ImageResult WriteImage(const ImageRequest& request) {
    InitLibrary();
    ImageResult result;
    IsoImage* rawImage = nullptr;
    int code = iso_image_new(request.label.c_str(), &rawImage);
    if (code < 0) return {false, LibraryError(code), 0};
    const std::unique_ptr<IsoImage, ImageDeleter> image(rawImage);
    iso_image_set_volume_id(rawImage, request.label.c_str());

    TreeBuilder tree(rawImage);
    const CdFolder root = CdFolder::OpenRoot(request.root, IdentitiesOf({request.output}));
    if (tree.Add(iso_image_get_root(rawImage), root) < 0) return {false, tree.error(), 0};
    if (!request.autorun.empty() && (code = AddAutorun(rawImage, request.autorun)) < 0)
        return {false, "autorun.inf: " + LibraryError(code), 0};

    const std::unique_ptr<burn_source, SourceDeleter> source = StartImage(rawImage, code);
    if (!source) return {false, LibraryError(code), 0};
    result.bytes = static_cast<std::uint64_t>(source->get_size(source.get()));
    if (request.capacity != 0 && result.bytes > request.capacity) {
        Cancel(source.get());
        result.error = "the image would be " + GroupedNumber(result.bytes) +
                       " bytes; the disc holds " + GroupedNumber(request.capacity);
        return result;
    }

    const std::filesystem::path output(request.output);
    const std::filesystem::path dir = output.has_parent_path() ? output.parent_path() : ".";
    platform::TemporaryFile temporary;
    if (const int err = temporary.Create(dir); err != 0) {
        Cancel(source.get());
        result.error = Errno("cannot write in " + dir.string(), err);
        return result;
    }
    result.error = CopyImage(source.get(), temporary.fd(), request, result.bytes);
    if (!result.error.empty()) {
        Cancel(source.get());
        return result;  // the temporary file goes with `temporary`
    }
    const platform::SignalsHeldBack held;
    if (std::rename(temporary.path().c_str(), request.output.c_str()) != 0) {
        result.error = Errno("cannot write " + request.output, errno);
        return result;
    }
    temporary.Keep();
    FlushFolder(dir);
    result.written = true;
    return result;
}

}  // namespace disc

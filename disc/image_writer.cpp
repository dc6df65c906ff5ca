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
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "disc/cd_walk.h"
#include "disc/disc_kind.h"
#include "disc/image_output.h"
#include "disc/image_readback.h"
#include "disc/isofs_library.h"
#include "disc/volume_label.h"
#include "platform/temporary_files.h"

namespace disc {

namespace {

// The pieces copied to the file, and the library's ring buffer between its
// writing thread and this one (2 MB by default), in sectors: a quarter of a
// megabyte each keeps the writes large and the copy's memory small, and
// the disc is written no slower.
constexpr int kPiece = 1 << 18;
constexpr std::size_t kFifoSectors = 128;

// The zeros after the last file that the common tools add, for drives that
// read ahead of the data: 150 sectors, 300 KiB.
constexpr std::uint32_t kTailSectors = 150;
// Where the primary volume descriptor holds the label: sector 16, byte 40.
constexpr std::uint64_t kIsoLabelAt = 16 * kSector + 40;
// ISO 9660 keeps a folder at most eight levels deep, the root the first:
// a folder of eight names below the root is moved to the relocation folder.
constexpr int kRelocatedDepth = 8;
// The relocation folder's name, as the common tools give it; the second
// when the CD folder has a folder of the first name.
constexpr const char* kRelocationNames[] = {"rr_moved", ".rr_moved"};

std::string LibraryError(int code) { return iso_error_to_msg(code); }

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

template <typename Visit>
void EachChild(IsoDir* dir, Visit visit) {
    IsoDirIter* raw = nullptr;
    if (iso_dir_get_children(dir, &raw) < 0) return;
    const std::unique_ptr<IsoDirIter, void (*)(IsoDirIter*)> iter(raw, iso_dir_iter_free);
    IsoNode* node = nullptr;
    while (iso_dir_iter_next(raw, &node) == 1)
        if (!visit(node)) return;
}

// Every time in the tree, for an image that is the same on every run: none
// later than `epoch` (a folder that the writing itself touched stays the
// same), and the access and change times are the modification time, the
// one time that says something of the file.
void FixTimes(IsoNode* node, std::time_t epoch) {
    const std::time_t t = std::min(iso_node_get_mtime(node), epoch);
    iso_node_set_mtime(node, t);
    iso_node_set_atime(node, t);
    iso_node_set_ctime(node, t);
    if (iso_node_get_type(node) != LIBISO_DIR) return;
    EachChild(reinterpret_cast<IsoDir*>(node), [epoch](IsoNode* child) {
        FixTimes(child, epoch);
        return true;
    });
}

// Whether a folder lies `depth` names below `dir`.
bool FolderAtDepth(IsoDir* dir, int depth) {
    if (depth == 0) return true;
    bool found = false;
    EachChild(dir, [&](IsoNode* child) {
        found = iso_node_get_type(child) == LIBISO_DIR &&
                FolderAtDepth(reinterpret_cast<IsoDir*>(child), depth - 1);
        return !found;
    });
    return found;
}

// The folder that the folders too deep for ISO 9660 move to, in its tree
// only: made here, before the library would make it, so that the Joliet
// tree, where nothing moves, does not show it as an empty folder on
// Windows. Its name, or empty when nothing lies deep enough (or the folder
// holds both names: the moved folders then go to the root).
std::string AddRelocationFolder(IsoImage* image, int& code) {
    code = 1;
    IsoDir* root = iso_image_get_root(image);
    if (!FolderAtDepth(root, kRelocatedDepth)) return {};
    for (const char* name : kRelocationNames) {
        IsoNode* taken = nullptr;
        if (iso_dir_get_node(root, name, &taken) == 1) continue;
        IsoDir* dir = nullptr;
        if ((code = iso_tree_add_new_dir(root, name, &dir)) < 0) return {};
        iso_node_set_hidden(reinterpret_cast<IsoNode*>(dir), LIBISO_HIDE_ON_JOLIET);
        return name;
    }
    return {};
}

// The library's "now", for the nodes and times it makes itself, held at
// the fixed time while one image is made.
class FixedNow {
  public:
    explicit FixedNow(const std::optional<std::int64_t>& time) : fixed_(time.has_value()) {
        if (!fixed_) return;
        std::time_t now = static_cast<std::time_t>(*time);
        iso_nowtime(&now, 1);
    }
    ~FixedNow() {
        std::time_t now = 0;
        if (fixed_) iso_nowtime(&now, 2);
    }
    FixedNow(const FixedNow&) = delete;
    FixedNow& operator=(const FixedNow&) = delete;

  private:
    bool fixed_;
};

// The volume's times as the primary descriptor holds them, "YYYYMMDDhhmmss00"
// in UTC, the same on every machine.
std::string VolumeTimes(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm utc{};
    char text[32] = "";
    if (gmtime_r(&t, &utc)) std::strftime(text, sizeof text, "%Y%m%d%H%M%S00", &utc);
    return text;
}

void SetOptions(IsoWriteOpts* opts, const ImageRequest& request, const std::string& relocation) {
    // Level 3 lets a file of 4 GiB or more through when the author insists.
    iso_write_opts_set_iso_level(opts, 3);
    iso_write_opts_set_rockridge(opts, 1);
    iso_write_opts_set_joliet(opts, 1);
    // Every file in every tree: a long path is never dropped from one, nor
    // a long name cut or a character beyond UCS-2 turned into "_" (the
    // check tells what Windows may not open).
    iso_write_opts_set_allow_longer_paths(opts, 1);
    iso_write_opts_set_joliet_longer_paths(opts, 1);
    iso_write_opts_set_joliet_long_names(opts, 1);
    iso_write_opts_set_joliet_utf16(opts, 1);
    // Joliet names as the folder has them: no ";1", no "." added (bit 1:
    // Joliet only; ISO 9660 keeps its own rules).
    iso_write_opts_set_omit_version_numbers(opts, 2);
    iso_write_opts_set_no_force_dots(opts, 2);
    std::string name = relocation;
    if (!name.empty()) iso_write_opts_set_rr_reloc(opts, name.data(), 0);
    // Rock Ridge as the common tools write it, without the files' serial
    // numbers, which the library hands out to folders in no fixed order.
    iso_write_opts_set_rrip_version_1_10(opts, 1);
    iso_write_opts_set_tail_blocks(opts, kTailSectors);
    iso_write_opts_set_fifo_size(opts, kFifoSectors);
    // UTC: the same image in every time zone, and readers west of
    // Greenwich do not shift the times twice.
    iso_write_opts_set_always_gmt(opts, 1);
    if (request.fixedTime) {
        const auto t = static_cast<std::time_t>(*request.fixedTime);
        std::string uuid = VolumeTimes(*request.fixedTime);
        iso_write_opts_set_pvd_times(opts, t, t, 0, 0, uuid.data());
    }
}

std::unique_ptr<burn_source, SourceDeleter> StartImage(IsoImage* image, const ImageRequest& request,
                                                       const std::string& relocation, int& code) {
    IsoWriteOpts* raw = nullptr;
    code = iso_write_opts_new(&raw, 0);
    if (code < 0) return nullptr;
    const std::unique_ptr<IsoWriteOpts, OptsDeleter> opts(raw);
    SetOptions(raw, request, relocation);
    burn_source* source = nullptr;
    code = iso_image_create_burn_source(image, raw, &source);
    if (code < 0) return nullptr;
    return std::unique_ptr<burn_source, SourceDeleter>(source);
}

// The image goes to the disk without the page cache (O_DIRECT): a buffered
// write has the kernel allocate, clear and copy into a cached page for every
// 4 KiB of it, which costs more than making the image, and the cache holds
// nothing worth keeping. Such writes need the buffer, the size and the
// offset aligned to the device's block; 4 KiB suits every device. Where the
// file system refuses them, the pieces go through the cache, the disk
// starting on each as soon as it is written so that the flush at the end
// finds little left to do.
constexpr std::size_t kDirectAlign = 4096;

class PieceWriter {
  public:
    explicit PieceWriter(int fd) : fd_(fd) {
        const int flags = ::fcntl(fd, F_GETFL);
        direct_ = flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_DIRECT) == 0;
    }

    // Drops the direct writes, for a piece that cannot be aligned or a
    // file system that refuses them after all.
    void Buffered() {
        if (!direct_) return;
        direct_ = false;
        const int flags = ::fcntl(fd_, F_GETFL);
        if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_DIRECT);
    }
    bool direct() const { return direct_; }

    // Only a hint: the flush at the end is what makes the image durable.
    void Written(std::uint64_t offset, std::uint64_t size) const {
        if (!direct_)
            ::sync_file_range(fd_, static_cast<off64_t>(offset), static_cast<off64_t>(size),
                              SYNC_FILE_RANGE_WRITE);
    }

  private:
    int fd_;
    bool direct_ = false;
};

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

// The library writes one label into both volume descriptors, and the
// primary one may hold only ISO 9660's letters: they are put in as the
// piece that holds it passes.
void PutIsoLabel(unsigned char* piece, std::uint64_t at, int size, const std::string& label) {
    if (at > kIsoLabelAt || at + static_cast<std::uint64_t>(size) < kIsoLabelAt + kIsoLabelLength)
        return;
    std::string field = label;
    field.resize(kIsoLabelLength, ' ');
    std::copy(field.begin(), field.end(), piece + (kIsoLabelAt - at));
}

struct Copy {
    burn_source* source;
    int fd;
    std::uint64_t total;
    std::string isoLabel;
};

const std::string kCancelled = "cancelled";

struct AlignedFree {
    void operator()(unsigned char* p) const {
        ::operator delete[](p, std::align_val_t{kDirectAlign});
    }
};

// Writes `size` bytes of `bytes` at the file's end; empty, or why not.
std::string WritePiece(const Copy& copy, const ImageRequest& request, PieceWriter& writer,
                       const unsigned char* bytes, int size) {
    const auto write = request.write ? request.write : [](int f, const void* b, std::size_t n) {
        return ::write(f, b, n);
    };
    if (size % static_cast<int>(kDirectAlign) != 0) writer.Buffered();
    for (int at = 0; at < size;) {
        const ssize_t n = write(copy.fd, bytes + at, static_cast<std::size_t>(size - at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EINVAL && writer.direct()) {
            writer.Buffered();
            continue;
        }
        if (n <= 0) return Errno("cannot write " + request.output, n < 0 ? errno : EIO);
        at += static_cast<int>(n);
        // What follows a short write is no longer aligned.
        if (at < size) writer.Buffered();
    }
    return {};
}

// Copies the whole image from the source to the file; empty, or why not.
std::string CopyImage(const Copy& copy, const ImageRequest& request, IsofsMessages& messages) {
    const std::unique_ptr<unsigned char[], AlignedFree> piece(
        new (std::align_val_t{kDirectAlign}) unsigned char[kPiece]);
    PieceWriter writer(copy.fd);
    std::uint64_t written = 0;
    while (written < copy.total) {
        if (request.cancel != nullptr && request.cancel->load()) return kCancelled;
        // The source delivers whole pieces only: the last one is asked for
        // at the size that is left.
        const int want = static_cast<int>(std::min<std::uint64_t>(kPiece, copy.total - written));
        const int got = copy.source->read ? copy.source->read(copy.source, piece.get(), want)
                                          : copy.source->read_xt(copy.source, piece.get(), want);
        if (!messages.Take()) return "the image could not be made: " + messages.error();
        if (got < 0) return "the image could not be made";
        if (got == 0) break;
        PutIsoLabel(piece.get(), written, got, copy.isoLabel);
        if (std::string why = WritePiece(copy, request, writer, piece.get(), got); !why.empty())
            return why;
        writer.Written(written, static_cast<std::uint64_t>(got));
        written += static_cast<std::uint64_t>(got);
        if (request.progress) request.progress(written, copy.total);
    }
    if (written != copy.total) return "the image ended after " + GroupedNumber(written) + " bytes";
    if (::fsync(copy.fd) != 0) return Errno("cannot write " + request.output, errno);
    return {};
}

// The folder's tree, the autorun.inf and the relocation folder in `image`;
// the relocation folder's name, or empty. `error` tells a failure.
std::string BuildTree(IsoImage* image, const ImageRequest& request, std::string& error) {
    TreeBuilder tree(image);
    const CdFolder root = CdFolder::OpenRoot(request.root, IdentitiesOf({request.output}));
    if (tree.Add(iso_image_get_root(image), root) < 0) {
        error = tree.error();
        return {};
    }
    int code = 1;
    if (!request.autorun.empty() && (code = AddAutorun(image, request.autorun)) < 0) {
        error = "autorun.inf: " + LibraryError(code);
        return {};
    }
    std::string relocation = AddRelocationFolder(image, code);
    if (code < 0) error = LibraryError(code);
    if (request.fixedTime)
        FixTimes(reinterpret_cast<IsoNode*>(iso_image_get_root(image)),
                 static_cast<std::time_t>(*request.fixedTime));
    return relocation;
}

// Writes the image of `owned` beside the output, reads it back and puts it
// in place; `owned` goes once the image is written.
void WriteFile(std::unique_ptr<IsoImage, ImageDeleter>& owned, const ImageRequest& request,
               const std::string& relocation, IsofsMessages& messages, ImageResult& result) {
    IsoImage* image = owned.get();
    int code = 0;
    std::unique_ptr<burn_source, SourceDeleter> source =
        StartImage(image, request, relocation, code);
    if (!source) {
        result.error = messages.Take() ? LibraryError(code) : messages.error();
        return;
    }
    result.bytes = static_cast<std::uint64_t>(source->get_size(source.get()));
    if (request.capacity != 0 && result.bytes > request.capacity) {
        Cancel(source.get());
        result.error = "the image would be " + GroupedNumber(result.bytes) +
                       " bytes; the disc holds " + GroupedNumber(request.capacity);
        return;
    }

    const std::filesystem::path output(request.output);
    const std::filesystem::path dir = output.has_parent_path() ? output.parent_path() : ".";
    // What a writer killed outright left in the folder.
    platform::RemoveStaleImageTemporaryFiles(dir);
    platform::TemporaryFile temporary;
    if (const int err = temporary.Create(dir, platform::TemporaryKind::Image); err != 0) {
        Cancel(source.get());
        result.error = Errno("cannot write in " + dir.string(), err);
        return;
    }
    result.error =
        CopyImage({source.get(), temporary.fd(), result.bytes, VolumeLabel(request.label)}, request,
                  messages);
    if (!result.error.empty()) {
        result.cancelled = result.error == kCancelled;
        Cancel(source.get());
        return;  // the temporary file goes with `temporary`
    }
    source.reset();  // the library's writing thread has ended: what it made for it goes
    // What the trees must hold, and the library's tree gone before two more
    // are read back.
    const MadeEntry made = MadeTreeOf(iso_image_get_root(image));
    owned.reset();
    result.error = ReadBackProblem(temporary.path(), made, messages);
    // The output may have changed since it was looked at.
    if (result.error.empty()) result.error = ImageOutputProblem(request.output, request.root);
    if (!result.error.empty()) return;
    const platform::SignalsHeldBack held;
    if (std::rename(temporary.path().c_str(), request.output.c_str()) != 0) {
        result.error = Errno("cannot write " + request.output, errno);
        return;
    }
    temporary.Keep();
    FlushFolder(dir);
    result.written = true;
}

}  // namespace

ImageResult WriteImage(const ImageRequest& request) {
    IsofsMessages messages;
    ImageResult result;
    result.label = JolietLabel(request.label);
    result.error = ImageOutputProblem(request.output, request.root);
    if (!result.error.empty()) return result;
    const FixedNow now(request.fixedTime);
    IsoImage* rawImage = nullptr;
    // The name given here is the volume set's, which ISO 9660 holds in its
    // own letters too.
    if (const int code = iso_image_new(VolumeLabel(request.label).c_str(), &rawImage); code < 0) {
        result.error = LibraryError(code);
        return result;
    }
    std::unique_ptr<IsoImage, ImageDeleter> image(rawImage);
    iso_image_set_volume_id(rawImage, result.label.c_str());
    const std::string relocation = BuildTree(rawImage, request, result.error);
    if (result.error.empty() && !messages.Take()) result.error = messages.error();
    if (result.error.empty()) WriteFile(image, request, relocation, messages, result);
    messages.Take();
    result.warnings = messages.warnings();
    return result;
}

}  // namespace disc

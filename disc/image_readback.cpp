/*
 * Checks a written image by importing it once for each tree and comparing names, kinds and sizes,
 * not the files' contents, with a snapshot of the source. MadeTreeOf must take that snapshot while
 * the library's tree still exists; ReadBackProblem needs only the snapshot and the image's path.
 * Held decides on both sides which entries a tree contains, and both sides are sorted by the same
 * byte order, on which the side-by-side walk in Comparison depends.
 */
#include "disc/image_readback.h"

#define LIBISOFS_WITHOUT_LIBBURN yes
#include <libisofs/libisofs.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "disc/isofs_library.h"

namespace disc {

namespace {

// The differences named in the message; the rest are counted.
constexpr std::size_t kNamed = 5;

struct Tree {
    const char* name;  // "the Joliet tree (what Windows reads)"
    bool joliet;
};

// The name is a copy, but the node belongs to the imported image and is good only while that image
// lives.
struct Child {
    std::string name;
    IsoNode* node;
};

// Rock Ridge takes every kind of node that is not hidden from it, Joliet only folders and files.
// The relocation folder, which the writer hides from Joliet, is therefore expected in the Rock
// Ridge tree alone.
bool Held(IsoNode* node, const Tree& tree) {
    const int hidden = iso_node_get_hidden(node);
    if (!tree.joliet) return (hidden & LIBISO_HIDE_ON_RR) == 0;
    const IsoNodeType type = iso_node_get_type(node);
    return (hidden & LIBISO_HIDE_ON_JOLIET) == 0 && (type == LIBISO_DIR || type == LIBISO_FILE);
}

// The entries of `dir` that `tree` holds, in name order.
std::vector<Child> Children(IsoDir* dir, const Tree& tree) {
    std::vector<Child> out;
    IsoDirIter* raw = nullptr;
    // A folder that cannot be listed counts as empty, so what was expected in it is reported as
    // lacking.
    if (iso_dir_get_children(dir, &raw) < 0) return out;
    const std::unique_ptr<IsoDirIter, void (*)(IsoDirIter*)> iter(raw, iso_dir_iter_free);
    IsoNode* node = nullptr;
    while (iso_dir_iter_next(raw, &node) == 1)
        if (Held(node, tree)) out.push_back({iso_node_get_name(node), node});
    std::sort(out.begin(), out.end(),
              [](const Child& a, const Child& b) { return a.name < b.name; });
    return out;
}

// The type is tested before the cast, as only a file node has this size; folders and links give 0.
std::uint64_t Size(IsoNode* node) {
    return iso_node_get_type(node) == LIBISO_FILE
               ? static_cast<std::uint64_t>(iso_file_get_size(reinterpret_cast<IsoFile*>(node)))
               : 0;
}

class Comparison {
  public:
    explicit Comparison(const Tree& tree) : tree_(tree) {}

    // Walks `made` and `back` side by side, both in name order.
    void Folder(const MadeEntry& made, IsoDir* back, const std::string& path) {
        std::vector<const MadeEntry*> want;
        // Leaving entries out keeps the rest in name order, so `want` needs no sorting of its own.
        for (const MadeEntry& e : made.children)
            if (tree_.joliet ? e.joliet : e.rockRidge) want.push_back(&e);
        const std::vector<Child> got = Children(back, tree_);
        std::size_t w = 0, g = 0;
        while (w < want.size() || g < got.size()) {
            // With a, c wanted and b, c read back: a sorts before b and is lacking, b sorts before
            // c and is extra, then c meets c and goes to Entry. The end tests come first in each
            // condition so that neither list is read past its end. A missing folder counts as one
            // difference, whatever it holds.
            if (g == got.size() || (w < want.size() && want[w]->name < got[g].name)) {
                Differs("lacks \"" + path + want[w++]->name + "\"");
            } else if (w == want.size() || got[g].name < want[w]->name) {
                Differs("holds \"" + path + got[g++].name + "\", which the folder does not");
            } else {
                Entry(*want[w++], got[g++], path);
            }
        }
    }

    const std::vector<std::string>& named() const { return named_; }
    std::size_t count() const { return count_; }

  private:
    void Entry(const MadeEntry& want, const Child& got, const std::string& path) {
        const std::string shown = path + want.name;
        // The kind is settled first, since only a node known to be a folder may be cast and
        // walked.
        if (want.folder != (iso_node_get_type(got.node) == LIBISO_DIR)) {
            Differs("holds \"" + shown + "\" as a " + (want.folder ? "file" : "folder"));
        } else if (want.folder) {
            Folder(want, reinterpret_cast<IsoDir*>(got.node), shown + "/");
        } else if (want.size != Size(got.node)) {
            Differs("holds \"" + shown + "\" with " + std::to_string(Size(got.node)) +
                    " bytes, not " + std::to_string(want.size));
        }
    }

    // Counts every difference but keeps the text of the first few, so a badly damaged image cannot
    // swell the message.
    void Differs(std::string what) {
        if (++count_ <= kNamed) named_.push_back(std::move(what));
    }

    // Held by reference: the tree must outlive the comparison.
    const Tree& tree_;
    std::vector<std::string> named_;
    std::size_t count_ = 0;
};

constexpr Tree kRockRidge = {"the Rock Ridge tree", false};
constexpr Tree kJoliet = {"the Joliet tree (what Windows reads)", true};

struct ImageDeleter {
    void operator()(IsoImage* image) const { iso_image_unref(image); }
};

// The image at `path` as `tree` reads it; null, with `why`, when it cannot be read.
std::unique_ptr<IsoImage, ImageDeleter> Import(const std::string& path, const Tree& tree,
                                               std::string& why) {
    IsoDataSource* source = nullptr;
    int code = iso_data_source_new_from_file(path.c_str(), &source);
    if (code < 0) {
        why = iso_error_to_msg(code);
        return nullptr;
    }
    IsoImage* raw = nullptr;
    IsoReadOpts* opts = nullptr;
    // `code` keeps the first failure, and `opts` stays null when the image could not be created.
    if ((code = iso_image_new("", &raw)) >= 0) code = iso_read_opts_new(&opts, 0);
    std::unique_ptr<IsoImage, ImageDeleter> image(raw);
    if (code >= 0) {
        // Each import turns the other extension off; otherwise the library would choose between
        // them, and a loss in one tree could go unseen.
        iso_read_opts_set_no_rockridge(opts, tree.joliet ? 1 : 0);
        iso_read_opts_set_no_joliet(opts, tree.joliet ? 0 : 1);
        iso_read_opts_set_preferjoliet(opts, tree.joliet ? 1 : 0);
        iso_read_opts_set_no_aaip(opts, 1);
        iso_read_opts_set_no_md5(opts, 1);
        code = iso_image_import(raw, source, opts, nullptr);
    }
    // Reached on failure as on success, so neither the options nor the source leaks.
    if (opts) iso_read_opts_free(opts);
    iso_data_source_unref(source);
    if (code < 0) {
        why = iso_error_to_msg(code);
        return nullptr;
    }
    return image;
}

}  // namespace

// The entry returned for the top has no name and neither tree flag; the comparison starts from its
// children and does not read them.
MadeEntry MadeTreeOf(Iso_Dir* made) {
    MadeEntry folder;
    folder.folder = true;
    IsoDirIter* raw = nullptr;
    if (iso_dir_get_children(made, &raw) < 0) return folder;
    const std::unique_ptr<IsoDirIter, void (*)(IsoDirIter*)> iter(raw, iso_dir_iter_free);
    IsoNode* node = nullptr;
    while (iso_dir_iter_next(raw, &node) == 1) {
        const bool dir = iso_node_get_type(node) == LIBISO_DIR;
        MadeEntry e = dir ? MadeTreeOf(reinterpret_cast<IsoDir*>(node)) : MadeEntry();
        // Filled in after the recursion, which returns a folder's children but not its name or
        // flags.
        e.name = iso_node_get_name(node);
        e.folder = dir;
        e.rockRidge = Held(node, kRockRidge);
        e.joliet = Held(node, kJoliet);
        e.size = Size(node);
        folder.children.push_back(std::move(e));
    }
    std::sort(folder.children.begin(), folder.children.end(),
              [](const MadeEntry& a, const MadeEntry& b) { return a.name < b.name; });
    return folder;
}

std::string ReadBackProblem(const std::string& path, const MadeEntry& made,
                            IsofsMessages& messages) {
    static const Tree kTrees[] = {kRockRidge, kJoliet};
    std::string text;
    std::size_t count = 0;
    for (const Tree& tree : kTrees) {
        std::string why;
        const auto back = Import(path, tree, why);
        // Asked even when the import gave an image: an error the library reported meanwhile fails
        // the read-back too, and its text replaces that of the bare code.
        if (!messages.Take()) why = messages.error();
        if (!back || !why.empty())
            return "the image cannot be read back (" + std::string(tree.name) + "): " + why;
        Comparison comparison(tree);
        comparison.Folder(made, iso_image_get_root(back.get()), "");
        // The limit is shared by both trees. With 3 differences in Rock Ridge and 4 in Joliet, 3
        // and then 2 are named, `count` ends at 7, and the message closes with "and 2 more".
        for (std::size_t i = 0; i < comparison.named().size() && count + i < kNamed; ++i)
            text += (i == 0 ? (text.empty() ? "" : ". ") + std::string(tree.name) + ": " : "; ") +
                    comparison.named()[i];
        count += comparison.count();
    }
    if (count == 0) return {};
    if (count > kNamed) text += "; and " + std::to_string(count - kNamed) + " more";
    return "the image read back differs from the folder: " + text;
}

}  // namespace disc

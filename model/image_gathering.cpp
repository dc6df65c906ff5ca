#include "model/image_gathering.h"

#include "model/player_names.h"
#include "model/utf8.h"

namespace model {

namespace {

bool HoldsSeparator(const std::string& name) {
    return name.find_first_of("\\/") != std::string::npos;
}

// A directory whose text is the program's directory, or which names it all
// the same (other letter case, a link, another drive over the same folder).
bool IsProgramDirectory(FileSystem& fs, const std::string& dir, const std::string& programDir) {
    return dir == programDir || fs.SameDirectory(dir, programDir);
}

// Copies `dir` "\" `name` to `programDir` "\" `name`. False, with the result
// filled in, when the copy fails.
bool CopyInto(FileSystem& fs, const std::string& dir, const std::string& name,
              const std::string& programDir, GatherResult& result) {
    const std::string source = JoinPath(dir, name);
    if (name.empty() || HoldsSeparator(name)) {
        // Never write outside the program's directory.
        result.ok = false;
        result.failedFile = source;
        result.error =
            name.empty() ? "No file name was given." : "The file name holds a directory separator.";
        return false;
    }
    const std::string destination = JoinPath(programDir, name);
    const FsResult copy = fs.CopyFile(source, destination);
    if (!copy.ok) {
        result.ok = false;
        result.failedFile = source;
        result.error = copy.error;
        return false;
    }
    result.copied.push_back(destination);
    return true;
}

bool GatherButton(const ButtonEntry& button, const std::string& programDir, FileSystem& fs,
                  GatherResult& result) {
    if (IsProgramDirectory(fs, button.ImageDir, programDir)) return true;
    if (!CopyInto(fs, button.ImageDir, button.ImageFile, programDir, result)) return false;
    // VariantName drops five characters; a shorter name has no variants.
    if (Utf8Length(button.ImageFile) < 5) return true;
    for (const char* suffix : {kDownSuffix, kOverSuffix}) {
        const std::string variant = VariantName(button.ImageFile, suffix);
        // Found as the bitmap itself was, letter case aside: PLAYU.BMP's
        // down image is PLAYD.BMP.
        if (const auto found = FindImageAsPlayer(fs, button.ImageDir, variant)) {
            if (!CopyInto(fs, button.ImageDir, *found, programDir, result)) return false;
            continue;
        }
        // A look-up that failed says nothing of the variant: taken for
        // absent, a stale copy in the program's directory would stay.
        if (std::string why = fs.LookUpProblem(button.ImageDir, variant); !why.empty()) {
            result.ok = false;
            result.failedFile = JoinPath(button.ImageDir, variant);
            result.error = std::move(why);
            return false;
        }
    }
    return true;
}

}  // namespace

bool ImagePresent(FileSystem& fs, const std::string& dir, const std::string& name) {
    if (Utf8Length(name) < 4 || HoldsSeparator(name)) return false;
    const auto found = fs.FindFile(dir, name);
    return found.has_value() && Utf8Length(*found) >= 4;
}

std::string VariantName(const std::string& name, const std::string& suffix) {
    const std::size_t length = Utf8Length(name);
    const std::string stem = length > 5 ? Utf8Left(name, length - 5) : std::string();
    return stem + suffix;
}

GatherResult GatherBackground(const MenuSetup& setup, const std::string& programDir,
                              FileSystem& fs) {
    GatherResult result;
    if (!IsProgramDirectory(fs, setup.BackgroundDir, programDir)) {
        CopyInto(fs, setup.BackgroundDir, setup.BackgroundFile, programDir, result);
    }
    return result;
}

GatherResult GatherButtons(const MenuSetup& setup, const std::string& programDir, FileSystem& fs) {
    GatherResult result;
    for (const ButtonEntry& button : setup.Buttons) {
        if (!GatherButton(button, programDir, fs, result)) break;
    }
    return result;
}

}  // namespace model

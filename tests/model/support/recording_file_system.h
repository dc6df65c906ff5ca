#pragma once
// An in-memory file system for the model's tests: files keyed by their full
// drive-letter path, directories that may be aliases of one another, every
// lookup and copy recorded in order, and a copy that can be made to fail.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/file_system.h"

namespace testing_support {

class RecordingFileSystem : public model::FileSystem {
  public:
    struct Copy {
        std::string source;
        std::string destination;
        bool operator==(const Copy&) const = default;
    };

    void AddFile(const std::string& dir, const std::string& name, std::string content) {
        files_[Key(dir, name)] = std::move(content);
    }
    std::optional<std::string> Content(const std::string& dir, const std::string& name) const {
        const auto it = files_.find(Key(dir, name));
        if (it == files_.end()) return std::nullopt;
        return it->second;
    }
    // `alias` names the same directory as `dir` (a link, other letter case).
    void AddAlias(const std::string& alias, const std::string& dir) { aliases_[alias] = dir; }
    // The copy whose source is `source` fails with `why`, destination untouched.
    void FailCopyOf(const std::string& source, std::string why) {
        failures_[source] = std::move(why);
    }
    // The lookup of `name` reports `reported` (a platform that gives back
    // another form of the name).
    void ReportNameAs(const std::string& name, std::string reported) {
        reported_[name] = std::move(reported);
    }

    const std::vector<Copy>& copies() const { return copies_; }
    const std::vector<std::string>& lookups() const { return lookups_; }

    model::FileHead ReadHead(const std::string& path, std::size_t count) override {
        model::FileHead head;
        const auto it = files_.find(KeyOfPath(path));
        if (it == files_.end()) {
            head.error = "No such file or directory";
            return head;
        }
        head.bytes = it->second.substr(0, count);
        head.size = it->second.size();
        return head;
    }
    std::optional<std::string> FindFile(const std::string& dir, const std::string& name) override {
        lookups_.push_back(model::JoinPath(dir, name));
        if (!files_.count(Key(dir, name))) return std::nullopt;
        const auto it = reported_.find(name);
        return it == reported_.end() ? name : it->second;
    }

    bool SameDirectory(const std::string& a, const std::string& b) override {
        return Canonical(a) == Canonical(b);
    }

    // One number per file, given when it is first asked for: aliases of a
    // directory reach the same file, and a copy is a file of its own.
    std::optional<model::FileIdentity> IdentifyFile(const std::string& path) override {
        const std::string key = KeyOfPath(path);
        if (!files_.count(key)) return std::nullopt;
        const auto id = identities_.try_emplace(key, identities_.size() + 1).first->second;
        return model::FileIdentity{1, id};
    }

    model::FsResult CopyFile(const std::string& source, const std::string& destination) override {
        copies_.push_back({source, destination});
        if (const auto it = failures_.find(source); it != failures_.end()) {
            return model::FsResult::Failure(it->second);
        }
        const std::string from = KeyOfPath(source);
        const std::string to = KeyOfPath(destination);
        if (from == to) return model::FsResult::Failure("copied onto itself");
        const auto it = files_.find(from);
        if (it == files_.end()) return model::FsResult::Failure("source not found");
        files_[to] = it->second;
        return model::FsResult::Success();
    }

    model::FsResult ReplaceFile(const std::string& dir, const std::string& name,
                                const std::string& bytes) override {
        files_[Key(dir, name)] = bytes;
        return model::FsResult::Success();
    }

  private:
    std::string Canonical(std::string dir) const {
        if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
        if (dir.size() == 2 && dir[1] == ':') dir += '\\';
        const auto it = aliases_.find(dir);
        return it == aliases_.end() ? dir : it->second;
    }
    std::string Key(const std::string& dir, const std::string& name) const {
        return model::JoinPath(Canonical(dir), name);
    }
    std::string KeyOfPath(const std::string& path) const {
        const auto cut = path.rfind('\\');
        if (cut == std::string::npos) return path;
        return Key(path.substr(0, cut), path.substr(cut + 1));
    }

    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::string> failures_;
    std::map<std::string, std::string> reported_;
    std::map<std::string, std::uint64_t> identities_;
    std::vector<Copy> copies_;
    std::vector<std::string> lookups_;
};

}  // namespace testing_support

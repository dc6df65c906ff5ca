#pragma once
// The tests' one file system. It keeps files in memory, or passes every call
// on to another file system (the host's, over temporary directories); either
// way it records each call in order and fails the calls a test chooses: the
// n-th call of an operation, or every call of it, or every call on one path.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/file_system.h"

namespace test_support {

enum class FsOp { Read, Find, List, SameDirectory, Identify, Copy, Replace, Hold, Commit };

struct FsCall {
    FsOp op;
    std::string path = {};   // read, looked up, identified or copied; a write's directory
    std::string other = {};  // a copy's destination, a write's name, the second directory
    std::string bytes = {};  // what a write was given
    bool ok = true;          // false when it failed, injected or not
};

class FakeFileSystem : public model::FileSystem {
  public:
    FakeFileSystem() = default;
    explicit FakeFileSystem(model::FileSystem& inner) : inner_(&inner) {}

    // --- Failures. `nth` counts the calls of `op` from 1; 0 fails every one.
    // A failed lookup or identification finds nothing, a failed directory
    // comparison tells them apart, the others report `why`.
    void Fail(FsOp op, std::string why, std::size_t nth = 0) {
        failures_[op] = {nth, std::move(why)};
    }
    void FailPath(FsOp op, const std::string& path, std::string why) {
        pathFailures_[{op, path}] = std::move(why);
    }
    void ClearFailures() {
        failures_.clear();
        pathFailures_.clear();
    }
    // A commit that succeeds tells `note` with its success.
    void NoteOnCommit(std::string note) { commitNote_ = std::move(note); }
    // Any other operation fails the test that calls it.
    void AllowOnly(std::set<FsOp> ops) { allowed_ = std::move(ops); }

    // --- What was asked, in order.
    const std::vector<FsCall>& calls() const { return calls_; }
    std::vector<FsCall> callsOf(FsOp op) const {
        std::vector<FsCall> out;
        for (const FsCall& call : calls_)
            if (call.op == op) out.push_back(call);
        return out;
    }
    // The copies and the lookups, as the model's tests compare them.
    struct Copy {
        std::string source;
        std::string destination;
        bool operator==(const Copy&) const = default;
    };
    std::vector<Copy> copies() const {
        std::vector<Copy> out;
        for (const FsCall& call : callsOf(FsOp::Copy)) out.push_back({call.path, call.other});
        return out;
    }
    std::vector<std::string> lookups() const {
        std::vector<std::string> out;
        for (const FsCall& call : callsOf(FsOp::Find)) out.push_back(call.path);
        return out;
    }
    void ClearCalls() {
        calls_.clear();
        counts_.clear();
    }

    // --- Files in memory (without an inner file system).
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
    // The lookup of `name` reports `reported` (a platform that gives back
    // another form of the name).
    void ReportNameAs(const std::string& name, std::string reported) {
        reported_[name] = std::move(reported);
    }

    // --- model::FileSystem
    model::FileHead ReadHead(const std::string& path, std::size_t count) override {
        model::FileHead head;
        if (const std::string* why = Called({FsOp::Read, path})) {
            head.error = *why;
        } else if (inner_) {
            head = inner_->ReadHead(path, count);
        } else if (const auto it = files_.find(KeyOfPath(path)); it != files_.end()) {
            head.bytes = it->second.substr(0, count);
            head.size = it->second.size();
        } else {
            head.error = "No such file or directory";
        }
        return Ended(head.ok(), head);
    }

    std::optional<std::string> FindFile(const std::string& dir, const std::string& name) override {
        std::optional<std::string> found;
        if (const std::string* why = Called({FsOp::Find, model::JoinPath(dir, name)})) {
            failedLookUps_[model::JoinPath(dir, name)] = *why;
        } else if (inner_) {
            found = inner_->FindFile(dir, name);
        } else if (files_.count(Key(dir, name))) {
            const auto it = reported_.find(name);
            found = it == reported_.end() ? name : it->second;
        }
        return Ended(found.has_value(), found);
    }

    std::vector<std::string> ListFileNames(const std::string& dir) override {
        std::vector<std::string> names;
        if (Called({FsOp::List, dir})) {
        } else if (inner_) {
            names = inner_->ListFileNames(dir);
        } else {
            const std::string prefix = Key(dir, "");
            for (const auto& [key, content] : files_)
                if (key.compare(0, prefix.size(), prefix) == 0 &&
                    key.find('\\', prefix.size()) == std::string::npos)
                    names.push_back(key.substr(prefix.size()));
        }
        return Ended(true, names);
    }

    // A look-up made to fail (FsOp::Find) tells its reason here.
    std::string LookUpProblem(const std::string& dir, const std::string& name) override {
        const auto it = failedLookUps_.find(model::JoinPath(dir, name));
        if (it != failedLookUps_.end()) return it->second;
        return inner_ ? inner_->LookUpProblem(dir, name) : std::string();
    }

    bool SameDirectory(const std::string& a, const std::string& b) override {
        bool same = false;
        if (Called({FsOp::SameDirectory, a, b}))
            same = false;
        else
            same = inner_ ? inner_->SameDirectory(a, b) : Canonical(a) == Canonical(b);
        return Ended(true, same);
    }

    // In memory: one number per file, given when it is first asked for, so
    // that aliases of a directory reach the same file and a copy is a file
    // of its own.
    std::optional<model::FileIdentity> IdentifyFile(const std::string& path) override {
        std::optional<model::FileIdentity> id;
        if (Called({FsOp::Identify, path})) {
        } else if (inner_) {
            id = inner_->IdentifyFile(path);
        } else if (const std::string key = KeyOfPath(path); files_.count(key)) {
            const auto n = identities_.try_emplace(key, identities_.size() + 1).first->second;
            id = model::FileIdentity{1, n};
        }
        return Ended(id.has_value(), id);
    }

    model::FsResult CopyFile(const std::string& source, const std::string& destination) override {
        model::FsResult result;
        if (const std::string* why = Called({FsOp::Copy, source, destination}))
            result = model::FsResult::Failure(*why);
        else if (inner_)
            result = inner_->CopyFile(source, destination);
        else
            result = CopyInMemory(source, destination);
        return Ended(result.ok, result);
    }

    model::FsResult ReplaceFile(const std::string& dir, const std::string& name,
                                const std::string& bytes) override {
        model::FsResult result;
        if (const std::string* why = Called({FsOp::Replace, dir, name, bytes}))
            result = model::FsResult::Failure(*why);
        else if (inner_)
            result = inner_->ReplaceFile(dir, name, bytes);
        else
            files_[Key(dir, name)] = bytes;
        return Ended(result.ok, result);
    }

    void BeginChanges() override {
        if (inner_) inner_->BeginChanges();
    }
    model::FsResult CommitChanges() override {
        model::FsResult result;
        if (const std::string* why = Called({FsOp::Commit}))
            result = model::FsResult::Failure(*why);
        else if (inner_)
            result = inner_->CommitChanges();
        if (result.ok && result.note.empty()) result.note = commitNote_;
        return Ended(result.ok, result);
    }
    void DiscardChanges() override {
        if (inner_) inner_->DiscardChanges();
    }
    model::FsResult HoldFolder(const std::string& dir) override {
        model::FsResult result;
        if (const std::string* why = Called({FsOp::Hold, dir}))
            result = model::FsResult::Failure(*why);
        else if (inner_)
            result = inner_->HoldFolder(dir);
        return Ended(result.ok, result);
    }

  private:
    // Records the call; the reason it is to fail, or null.
    const std::string* Called(FsCall call) {
        if (!allowed_.empty() && !allowed_.count(call.op))
            ADD_FAILURE() << "unexpected file system call on " << call.path;
        const std::size_t n = ++counts_[call.op];
        const FsOp op = call.op;
        const std::string path = call.path;
        calls_.push_back(std::move(call));
        if (const auto it = pathFailures_.find({op, path}); it != pathFailures_.end())
            return &it->second;
        if (const auto it = failures_.find(op);
            it != failures_.end() && (it->second.first == 0 || it->second.first == n))
            return &it->second.second;
        return nullptr;
    }
    template <typename T>
    T Ended(bool ok, T value) {
        calls_.back().ok = ok;
        return value;
    }

    model::FsResult CopyInMemory(const std::string& source, const std::string& destination) {
        const std::string from = KeyOfPath(source);
        const std::string to = KeyOfPath(destination);
        if (from == to) return model::FsResult::Failure("copied onto itself");
        const auto it = files_.find(from);
        if (it == files_.end()) return model::FsResult::Failure("source not found");
        files_[to] = it->second;
        return model::FsResult::Success();
    }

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

    model::FileSystem* inner_ = nullptr;
    std::vector<FsCall> calls_;
    std::map<FsOp, std::size_t> counts_;
    std::map<FsOp, std::pair<std::size_t, std::string>> failures_;
    std::map<std::pair<FsOp, std::string>, std::string> pathFailures_;
    std::map<std::string, std::string> failedLookUps_;
    std::set<FsOp> allowed_;
    std::string commitNote_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::string> reported_;
    std::map<std::string, std::uint64_t> identities_;
};

}  // namespace test_support

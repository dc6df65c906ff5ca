// A start in a folder whose journal could not be acted on: one question that
// names the file, and after a Yes the journal is kept under a visible name
// and Finish writes there again.
#include "wizard/interrupted_finish.h"

#include <gtest/gtest.h>

#include "platform/commit_journal.h"
#include "platform/drive_table.h"
#include "platform/host_file_system.h"
#include "platform/temp_dir.h"
#include "support/scripted_host.h"

namespace {

using widgets::MsgAnswer;
using widgets::MsgButtons;

// Both answers run the same steps in a temporary folder of their own, since a Yes changes what
// lies there. After the offer, a write to the menu shows whether the folder is usable again.
TEST(InterruptedFinish, TheAuthorMaySetAnUnusableJournalAside) {
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "yes" : "no");
        platform_test::TempDir cd;
        cd.Write("plinthr.ini", "old menu");
        cd.Write(platform::kJournalName, "plinthar commit journal 9\n");
        const platform::DriveTable drives({{'D', cd.path()}}, 'D', cd.path());
        platform::HostFileSystem files(drives);
        // The offer below is built from this result: its error text is put to the author, and
        // canSetAside has to hold before there is anything to offer.
        const auto found = files.FinishInterruptedChanges("D:\\");
        ASSERT_TRUE(found.canSetAside);

        wizard::testing::ScriptedHost host;
        host.messageAnswers = {answer};
        // The last argument does the work. It reports through keptAs the name that the second
        // message tells the author.
        wizard::OfferToSetJournalAside(
            host, nullptr, QString::fromStdString(found.result.error),
            [&](std::string& keptAs) { return files.SetJournalAside("D:\\", keptAs); });

        // Stops here if no message came, because the next lines index messages[0].
        ASSERT_GE(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(host.messages[0].text.contains("\".plinthar-commit.journal\""));
        EXPECT_TRUE(host.messages[0].text.contains("another version"));
        const bool kept = answer == MsgAnswer::Yes;
        // Yes brings the question and then the report of the kept name; No brings the question
        // alone.
        ASSERT_EQ(host.messages.size(), kept ? 2u : 1u);
        // While the unusable journal is in place the write must fail, so it succeeds after Yes and
        // not after No.
        EXPECT_EQ(files.ReplaceFile("D:\\", "plinthr.ini", "new menu").ok, kept);
        if (!kept) continue;
        EXPECT_TRUE(host.messages[1].text.contains(
            "The journal is kept as \"D:\\plinthar-commit-journal-set-aside-1.txt\"."));
        EXPECT_EQ(platform_test::ReadAll(cd.path() / "plinthar-commit-journal-set-aside-1.txt"),
                  "plinthar commit journal 9\n");
    }

    // Nothing to tell: no message at all.
    wizard::testing::ScriptedHost quiet;
    // An empty error means no question, so the callback must not run.
    wizard::OfferToSetJournalAside(quiet, nullptr, QString(), [](std::string&) {
        ADD_FAILURE() << "set aside with nothing to set aside";
        return model::FsResult::Success();
    });
    EXPECT_TRUE(quiet.messages.empty());
}

}  // namespace

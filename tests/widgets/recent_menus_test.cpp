#include "widgets/recent_menus.h"

#include <gtest/gtest.h>

namespace {

// The list holds what a later run can open again: the latest first, each
// once, and never a name that only this run's descriptors reach.
TEST(RecentMenus, KeepsWhatALaterRunCanOpen) {
    widgets::RecentMenus recent;
    recent.clear();
    recent.remember(QStringLiteral("/cds/a/plinthr.ini"));
    recent.remember(QStringLiteral("/cds/b/plinthr.ini"));
    recent.remember(QStringLiteral("/proc/self/fd/5/plinthr.ini"));
    recent.remember(QStringLiteral("/cds/a/plinthr.ini"));
    EXPECT_EQ(recent.files(), (QStringList{QStringLiteral("/cds/a/plinthr.ini"),
                                           QStringLiteral("/cds/b/plinthr.ini")}));
    recent.clear();
    EXPECT_TRUE(recent.files().isEmpty());
}

}  // namespace

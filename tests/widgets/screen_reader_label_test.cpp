// A control labelled for screen readers: the toolkit's accessibility layer
// reports the unseen caption as what labels it, and the caption draws
// nothing.
#include "widgets/screen_reader_label.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace {

TEST(LabelForScreenReaders, TheCaptionLabelsTheControlAndIsNotShown) {
    QWidget page;
    auto* list = new QComboBox(&page);
    list->setObjectName(QStringLiteral("Drive1"));
    list->addItem(QStringLiteral("d: [cd]"));
    widgets::LabelForScreenReaders(list, QStringLiteral("Drives"));
    page.show();

    EXPECT_EQ(list->accessibleName(), QStringLiteral("Drives"));
    auto* caption = page.findChild<QLabel*>(QStringLiteral("Drive1Caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->isVisible());

    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(control, nullptr);
    QStringList labels;
    for (const auto& [other, relation] : control->relations(QAccessible::Label))
        labels << other->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{QStringLiteral("Drives")});
}

}  // namespace

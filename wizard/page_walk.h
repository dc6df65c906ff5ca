#pragma once
// The wizard's pages in the order of the walk, and where a page turn leads.

#include <cstdint>

namespace wizard {

enum class Direction { Back, Next };

enum class Page : std::int16_t {
    Welcome = 0,
    Background,
    Location,
    Caption,
    Images,
    Command,
    Description,
    Termination,
    AddNew,
    Settings,
    DefaultText,
    Format,
    Finishing,
};

// The last page; the walk has one more than its index.
inline constexpr Page kLastPage = Page::Finishing;

// A page's place in the walk, from 0: the index of its frame StageF.
constexpr int PageIndex(Page page) { return static_cast<int>(page); }
inline constexpr int kPageCount = PageIndex(kLastPage) + 1;
// The page at `index`, from 0 to kPageCount - 1.
constexpr Page PageAt(int index) { return static_cast<Page>(index); }

// Where a turn from `page` leads. `roundTheLoop`: the turn goes round the
// button loop, back from a button's first page (Images) to the previous
// button's Add New page, or on from Add New to the next button's Images.
// At either end of the walk the page stays.
constexpr Page PageAfter(Page page, Direction direction, bool roundTheLoop) {
    if (direction == Direction::Back) {
        if (roundTheLoop && page == Page::Images) return Page::AddNew;
        return page == Page::Welcome ? page : PageAt(PageIndex(page) - 1);
    }
    if (roundTheLoop && page == Page::AddNew) return Page::Images;
    return page == kLastPage ? page : PageAt(PageIndex(page) + 1);
}

}  // namespace wizard

/*
 * Supplies the built-in help window with its two strings, a title and an HTML page. The body is
 * one constant raw literal, while the heading and the title are put together from the program's
 * title at each call, so a renamed program changes both at once. Nothing is kept between calls,
 * and the two functions can be called in either order. The facts in the body are plain prose that
 * no code checks: its steps 0 to 12 follow the values of the Page enum in form1.h (Termination is
 * 7, and so is its step), so a page added or moved there has to be renumbered here by hand.
 */
#include "wizard/help_guide.h"

#include "widgets/host.h"

namespace wizard {

// The literal begins with a space because the two parts are joined as they stand; without it the
// title would run into the word.
QString HelpGuideTitle() { return widgets::kProgramTitle + QStringLiteral(" Help"); }

namespace {

// The guide below its heading, which names the program.
constexpr char kGuideBody[] = R"(
<p>The wizard builds a menu for your CD in thirteen steps, 0 to 12, as its
caption counts them. Next and Back
(Alt+N, Alt+B) turn the pages; Tab moves between the controls of a page.
Nothing is written until you click Finish on the last page.</p>

<h3>The pages</h3>
<ul>
<li>Step 0: <b>Welcome</b> &ndash; what you need: a background bitmap and a bitmap
for each button.</li>
<li>Step 1: <b>Menu - Background</b> &ndash; the background bitmap. A file whose
name begins with "logo", "back" or "main" is proposed.</li>
<li>Step 2: <b>Menu - Location</b> &ndash; where on the screen the menu opens.</li>
<li>Step 3: <b>Menu - Caption</b> &ndash; the title of the menu's window.</li>
<li>Step 4: <b>Button - Images</b> &ndash; the button's bitmap.</li>
<li>Step 5: <b>Button - Command</b> &ndash; what the button does: start a program
or open a document, open a directory, open a web address, exit the menu or
open another menu. Click an action and pick the target; or type the
command. The two options at the foot say whether the target is on the CD or
on drive C:.</li>
<li>Step 6: <b>Button - Description</b> &ndash; the text shown while the mouse is
over the button.</li>
<li>Step 7: <b>Button - Termination</b> &ndash; whether the menu closes after the
button's command.</li>
<li>Step 8: <b>Buttons - Add New</b> &ndash; tick the box for another button (up to
twenty), clear it when this is the last one.</li>
<li>Step 9: <b>Buttons - Settings</b> &ndash; the buttons one above the other or side
by side, and the gap between them in pixels.</li>
<li>Step 10: <b>Menu - Default Text</b> &ndash; the text shown when no description
is.</li>
<li>Step 11: <b>Menu - Accessory Text Format</b> &ndash; size, style, underline and
colour of that text.</li>
<li>Step 12: <b>Finishing and Saving</b> &ndash; the name of the menu file (it must
match plin*.ini) and the Finish button.</li>
</ul>

<h3>Down and over images</h3>
<p>A button can change when it is pressed and when the mouse is over it.
The wizard finds those images by name: the last letter before ".bmp" is
replaced by <b>d</b> (down) and by <b>o</b> (over). Name the normal image
with a "u" there, for example <tt>playu.bmp</tt>, and put
<tt>playd.bmp</tt> and <tt>playo.bmp</tt> beside it. (A name without the
"u" works the same way: <tt>exit.bmp</tt> looks for <tt>exid.bmp</tt> and
<tt>exio.bmp</tt>.) A missing variant is simply left out.</p>

<h3>Drive letters</h3>
<p>The menu player thinks in drive letters; the wizard shows them so:</p>
<ul>
<li><b>C:</b> is the root of the file system, "/".</li>
<li><b>D:</b> is the CD folder being made, where the menu player lives:
the folder given on the command line, or else the program's directory. A file picked under D: gives a command relative to
the CD's root, such as <tt>\SETUP\SETUP.EXE</tt>.</li>
<li><b>E:</b> onwards are removable media (CD, DVD, USB sticks) mounted
under /media, /run/media or /mnt. A drive without a medium is "not
ready".</li>
</ul>

<h3>What Finish copies and writes</h3>
<p>Finish checks that every bitmap exists, places the buttons in the bottom
right corner of the background (lowering the gap when they do not fit),
and then, all in the program's directory (D:):</p>
<ul>
<li>copies the background and every button's bitmap, with its down and
over variants, when they were picked in another directory (a file of the
same name in D: is replaced); bitmaps picked in D: are already there;</li>
<li>writes the menu file under the name on the last page (plinthr.ini
unless you changed it), replacing an earlier one.</li>
</ul>
<p>When a bitmap is missing the wizard leads you back to its page instead,
and nothing is written.</p>

<h3>Changing the result</h3>
<p>The menu file is plain text, one setting a line. Start the wizard
again with <tt>plinthar-setup --edit</tt> and the CD folder: every page then
shows the file's answers, and Finish with the same name replaces it. Or open
it in the INI
programmer (PlinProg.exe) to move the buttons and the text on the
background. A text editor does too; keep every line in its place.</p>

<p>Escape closes this window.</p>
)";

}  // namespace

// Returns a fragment that starts at the heading, with no html or body element around it. The title
// goes into the markup unescaped, so an ampersand or angle bracket in it would be read as HTML.
QString HelpGuideHtml() {
    // The title is filled in before the body is joined on, and that order matters: arg() replaces
    // the lowest-numbered place marker wherever it occurs, so run over the joined text it would
    // also rewrite a percent sign followed by a digit in the guide's prose. The body's literal
    // opens with a line break, so a title of "Demo" gives the h2 line for Demo and then the first
    // paragraph on a line of its own.
    return QStringLiteral("\n<h2>%1</h2>").arg(widgets::kProgramTitle) +
           QString::fromUtf8(kGuideBody);
}

}  // namespace wizard

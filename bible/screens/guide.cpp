// The guide: fourteen key texts, one at a time in a red box under the guide's status line.
#include "console.h"
#include "content/keys.h"
#include "content/palette.h"
#include "content/texts.h"
#include "popup.h"
#include "screens/screens.h"

namespace {

constexpr int guiderow = 8;
constexpr int guideleft = 20;
constexpr int guideright = 60;
constexpr int boxwidth = guideright - guideleft + 1;

void
showentry(int i)
{
    openbox(guideleft, guiderow + 1, boxwidth, guide[i].lines + 1, 0);
    textcolor(i == 0 ? guidebright : guidedim);
    cprintf("%s", guide[i].heading);
    textcolor(i == 0 ? guidedim : guidebright);
    cprintf("%s", guide[i].body);
}

void
hideentry(int i)
{
    closebox(guideleft, guiderow + 1, boxwidth, guide[i].lines + 1);
}

} // namespace

void
showguide()
{
    unsigned char saved[boxwidth * 2];
    gettext(guideleft, guiderow, guideright, guiderow, saved);
    window(guideleft, guiderow, guideright, guiderow);
    statusline(guidestatus);
    window(1, 1, 80, 25);
    int i = 0;
    showentry(i);
    for (int action; (action = keyaction(guidekeys, nextkey())) != guideleave;) {
        // A click beside the guide's box and its status line leaves it, as Esc does.
        if (action == guideclick && (mousecol() < guideleft || mousecol() > guideright ||
                                     mouserow() < guiderow ||
                                     mouserow() > guiderow + guide[i].lines))
            break;
        if (action == guidehelp)
            keyhelp(guidekeys);
        int next = i;
        if (action == guidenext && i < nguide - 1)
            next = i + 1;
        else if (action == guideprevious && i > 0)
            next = i - 1;
        if (next != i) {
            hideentry(i);
            showentry(i = next);
        }
    }
    hideentry(i);
    puttext(guideleft, guiderow, guideright, guiderow, saved);
}

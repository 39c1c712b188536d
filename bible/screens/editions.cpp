// The switch between this edition and the installed modules, each kept at its own place.
#include "content/texts.h"
#include "edition.h"
#include "grids.h"
#include "module/module.h"
#include "output.h"
#include "places/places.h"
#include "popup.h"
#include "screens/screens.h"
#include "search/search.h"

namespace {

std::vector<editionchoice> (*listchoices)() = nullptr;
bool (*openmodule)(const std::string &module) = nullptr;

// Where each edition was left in this run.
struct leftat {
    std::string module;
    place at;
};
std::vector<leftat> left;
bool keeping = false; // whether places are kept: once a state file was in use, in every edition

place *
leftplace(const std::string &module)
{
    for (leftat &l : left)
        if (l.module == module)
            return &l.at;
    return nullptr;
}

void
remember(const std::string &module, const place &p)
{
    if (place *at = leftplace(module))
        *at = p;
    else
        left.push_back({module, p});
}

// This edition first, then the modules; the module in use is among them even when the list
// of installed ones was not given.
std::vector<editionchoice>
allchoices()
{
    std::vector<editionchoice> all = {{thiseditionlabel, ""}};
    bool listed = !readingmodule();
    for (const editionchoice &c : listchoices ? listchoices() : std::vector<editionchoice>{}) {
        all.push_back(c);
        listed = listed || c.module == theedition().module;
    }
    if (!listed)
        all.push_back({theedition().module, theedition().module});
    return all;
}

// The progress bar of a module's cache being made goes to the terminal under the screen: the
// whole screen is painted again after it.
bool
use(const std::string &module)
{
    if (module.empty()) {
        usefivebooks();
        return true;
    }
    bool ok = openmodule && openmodule(module);
    outputforget();
    return ok;
}

// A module's name makes a file name when it is plain letters, digits, '_', '-' and '.' and no
// path of its own.
bool
filenamesafe(const std::string &name)
{
    if (name.empty() || name[0] == '.' || name.size() > 64)
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

} // namespace

std::vector<editionchoice>
installededitions()
{
    std::vector<moduleentry> found;
    std::vector<editionchoice> out;
    std::string err;
    if (listmodules(found, err))
        for (const moduleentry &m : found)
            out.push_back({m.name + "  " + m.description, m.name});
    return out;
}

bool
openinstalled(const std::string &module)
{
    std::string err; // a notice that the cache was made again says nothing the reader needs
    return usemodule(module, err);
}

void
seteditions(std::vector<editionchoice> (*list)(), bool (*open)(const std::string &module))
{
    listchoices = list;
    openmodule = open;
}

void
editionsreset()
{
    left.clear();
    keeping = false;
}

std::string
editionstatename()
{
    const std::string &module = theedition().module;
    if (module.empty())
        return "bijbel";
    return filenamesafe(module) ? "bijbel-" + module : "";
}

void
chooseedition()
{
    std::vector<editionchoice> all = allchoices();
    std::vector<const char *> labels;
    int current = 0;
    for (std::size_t i = 0; i < all.size(); i++) {
        labels.push_back(all[i].label.c_str());
        if (all[i].module == theedition().module)
            current = static_cast<int>(i);
    }
    int k = editionlist(static_cast<int>(all.size()), labels.data(), current);
    if (k < 0 || k == current)
        return;
    const std::string from = theedition().module, to = all[static_cast<std::size_t>(k)].module;
    place here = hereplace();
    keeping = keeping || !keepfolder().empty();
    keepend();
    if (!use(to)) {
        shownotice(editionunreadable);
        return;
    }
    remember(from, here);
    forgetsearch();
    placesreset();
    if (keeping)
        keepon(editionstatename().c_str());
    switchbook(0);
    fillpane(0);
    keepstart();
    if (place *at = leftplace(to)) {
        historypush(*at);
    }
    goback(); // to where it was left: in this run, else where its last run stopped
}

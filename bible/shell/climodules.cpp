// bijbel --modules: the installed Bible modules, each with its description.
#include "cli.h"
#include "content/moduletexts.h"
#include "module.h"

// Adds to out only at the end, so a failed or empty listing leaves it untouched.
int
listmodulesout(const clienv &env, std::string &out, std::string &err)
{
    std::vector<moduleentry> found;
    if (!listmodules(found, err))
        return clierror;
    if (found.empty()) {
        err += std::string("bijbel: ") + nomodules + "\n";
        return nothingfound;
    }
    std::size_t width = 0;
    for (const moduleentry &m : found)
        width = m.name.size() > width ? m.name.size() : width;
    std::string text;
    // Width is the longest name, so the unsigned subtraction cannot wrap: names of 3 and 6 bytes
    // get 5 and 2 blanks, and both descriptions start at column 8, counted from 0.
    for (const moduleentry &m : found)
        text += m.name + std::string(width + 2 - m.name.size(), ' ') + m.description + "\n";
    out += clitext(env, text);
    return printed;
}

// Bible modules for bijbel: the installed ones listed, and one read as the edition in use
// through its cache, which the helper bijbelmodule makes through libsword when it is missing,
// damaged or older than the module's files.
#pragma once

#include "cache.h"
#include "edition.h"

#include <string>
#include <vector>

struct moduleentry {
    std::string name, lang, description; // the description in code page 437
};

// Whether a text can be a module's name: letters, digits, "_" and "-", at most 64.
bool modulename(const std::string &name);
// The installed Bible modules, as the helper lists them; false after a message in err.
bool listmodules(std::vector<moduleentry> &out, std::string &err);
// Makes module name the edition in use, from its cache; false after a message in err (a
// notice, such as a damaged cache made again, may be added to err also when it succeeds).
bool usemodule(const std::string &name, std::string &err);
// The cache file of a module: $XDG_CACHE_HOME/velmaris/NAME.cache, or ~/.cache/velmaris/...;
// empty after a message in err. The folder is made when it is not there.
std::string cachepath(const std::string &name, std::string &err);
// The edition that the cache in use gives: its books, with this edition's Dutch names for a
// Dutch module, and the names by which references may give them.
edition cacheedition(const cacheinfo &info);
// Serves the cache whose bytes from data on readcache read into info as the edition in
// use (the bytes must stay while it is).
void servecache(const char *data, const cacheinfo &info);
// Whether the module's files are still those the cache was made from.
bool cachecurrent(const cacheinfo &info);

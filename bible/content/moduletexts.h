// The messages about Bible modules, each written after "bijbel: " on standard error, and the
// texts of bijbel --modules and of the progress bar.
#pragma once

extern const char modulemissing[];  // no installed module of that name (%s)
extern const char modulenotbible[]; // a module that is no Bible (%s)
extern const char modulelocked[];   // a module that needs a key (%s)
extern const char moduleunread[];   // a module whose verses could not be read (%s)
extern const char modulebadname[];  // a name that can be no module's (%s)
extern const char modulestopped[];  // the reader of modules ended by a signal (%s, %d)
extern const char helpermissing[];  // the reader of modules cannot be started (%s the reason)
extern const char cachefailed[];    // the cache cannot be written (%s the file, %s the reason)
extern const char cachedamaged[];   // a damaged cache, made again (%s the file)
extern const char cachedropped[];   // a book of the cache found damaged while in use (%s)
extern const char cacheunusable[];  // a cache that is damaged also after it was made (%s)
extern const char nomodules[];      // bijbel --modules where none is installed
extern const char progresstitle[];  // before the progress bar (%s the module)
extern const char nocachehome[];    // neither XDG_CACHE_HOME nor HOME is an absolute folder

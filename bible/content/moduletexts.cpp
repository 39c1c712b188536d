// The messages about Bible modules.
#include "moduletexts.h"

// A const array at namespace scope is local to its file unless declared extern first, so
// moduletexts.h must be included above these definitions, or other files could not link to them.
const char modulemissing[] = "module %s staat niet op deze computer (bijbel --modules noemt "
                             "de modules die er zijn)";
const char modulenotbible[] = "module %s is geen bijbel";
const char modulelocked[] = "module %s is op slot: hij is versleuteld en er is geen sleutel";
const char moduleunread[] = "module %s is beschadigd: er staat geen vers in dat te lezen is";
const char modulebadname[] = "%s is geen naam van een module";
// The name comes first and the signal second, as an int; swapped, printf would take the number for
// a pointer.
const char modulestopped[] = "module %s is beschadigd: het lezen ervan brak af (signaal %d)";
const char helpermissing[] = "modules kunnen niet worden gelezen: %s";
const char cachefailed[] = "de cache %s kan niet worden geschreven: %s";
const char cachedamaged[] = "de cache %s was beschadigd en wordt opnieuw gemaakt";
// Unlike cachedamaged, this promises the new cache only for the next run.
const char cachedropped[] = "de cache %s is beschadigd; hij is weggegooid en wordt de volgende "
                            "keer opnieuw gemaakt";
const char cacheunusable[] = "de cache %s is beschadigd, ook na opnieuw maken";
const char nomodules[] = "er staan geen bijbelmodules op deze computer";
const char progresstitle[] = "module %s wordt gelezen";
const char nocachehome[] = "geen map voor de cache: XDG_CACHE_HOME of HOME moet een volledig "
                           "pad zijn";

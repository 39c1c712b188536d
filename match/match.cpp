// Matching a query against a verse. Both are cut into words by one table: a word is a run of
// letters and digits, brackets inside it are skipped, and every other byte ends it. Each word is
// kept folded (lower case, accents off, 0x98 as "ij") with whether it is written in capitals.
#include "match.h"
#include "bytes16.h"

#include <cstring>

namespace {

enum kind : unsigned char { wordbreak, lower, upper, caseless, digit, skipped };

// What a byte of code page 437 is to matching, and the one or two letters it folds to.
struct foldentry {
    kind is;
    char to[2];
};

struct foldtable {
    foldentry at[256];
};

constexpr unsigned char lowers[][3] = {
    {0x81, 'u', 0}, {0x82, 'e', 0}, {0x83, 'a', 0}, {0x84, 'a', 0}, {0x85, 'a', 0},
    {0x86, 'a', 0}, {0x87, 'c', 0}, {0x88, 'e', 0}, {0x89, 'e', 0}, {0x8A, 'e', 0},
    {0x8B, 'i', 0}, {0x8C, 'i', 0}, {0x8D, 'i', 0}, {0x91, 'a', 'e'}, {0x93, 'o', 0},
    {0x94, 'o', 0}, {0x95, 'o', 0}, {0x96, 'u', 0}, {0x97, 'u', 0}, {0x98, 'i', 'j'},
    {0xA0, 'a', 0}, {0xA1, 'i', 0}, {0xA2, 'o', 0}, {0xA3, 'u', 0}, {0xA4, 'n', 0},
};
constexpr unsigned char uppers[][3] = {
    {0x80, 'c', 0}, {0x8E, 'a', 0}, {0x8F, 'a', 0}, {0x90, 'e', 0}, {0x92, 'a', 'e'},
    {0x99, 'o', 0}, {0x9A, 'u', 0}, {0xA5, 'n', 0},
};

constexpr foldtable
makefold()
{
    foldtable t{};
    for (int c = 0; c < 256; c++)
        t.at[c] = c < 0x80 ? foldentry{wordbreak, {0, 0}}
                           : foldentry{caseless, {static_cast<char>(c), 0}}; // as they are
    for (int c = '0'; c <= '9'; c++)
        t.at[c] = {digit, {static_cast<char>(c), 0}};
    for (int c = 'a'; c <= 'z'; c++) {
        t.at[c] = {lower, {static_cast<char>(c), 0}};
        t.at[c - 'a' + 'A'] = {upper, {static_cast<char>(c), 0}};
    }
    for (const auto &l : lowers)
        t.at[l[0]] = {lower, {static_cast<char>(l[1]), static_cast<char>(l[2])}};
    for (const auto &u : uppers)
        t.at[u[0]] = {upper, {static_cast<char>(u[1]), static_cast<char>(u[2])}};
    t.at[static_cast<unsigned char>('[')] = {skipped, {0, 0}};
    t.at[static_cast<unsigned char>(']')] = {skipped, {0, 0}};
    return t;
}

constexpr foldtable fold = makefold();

constexpr int maxwords = 1024;   // words of one verse that matching sees
constexpr int maxfolded = 8192;  // their folded bytes

// One word of a text: where it stands, where its folded bytes are, and whether it is in
// capitals (an upper-case letter and no lower-case one).
struct word {
    std::int32_t from, to;
    std::int32_t at;
    std::int16_t len;
    std::int16_t uppers;
    bool capitals;
};

struct words {
    word w[maxwords];
    int n = 0;
    char folded[maxfolded];
    int used = 0;
};

// Cuts [text, end) into words and tells the sink of each: begin(from) where one starts, add(c)
// for each of its folded bytes, and finish(to, uppers, capitals) where it ends, which returns
// false to stop. Words past the room of maxwords words and maxfolded folded bytes are left out.
// The counts stay in locals: the sink's byte stores then cannot make the compiler read them
// again for every byte.
template <class sink>
void
cutwords(const char *text, const char *end, sink &s)
{
    int nwords = 0, used = 0, uppers = 0;
    bool inword = false, anylower = false;
    std::int32_t to = 0;
    for (const char *p = text; p < end; p++) {
        const foldentry &f = fold.at[static_cast<unsigned char>(*p)];
        if (f.is == skipped)
            continue;
        if (f.is == wordbreak) {
            if (inword && !s.finish(to, uppers, uppers > 0 && !anylower))
                return;
            inword = false;
            continue;
        }
        if (!inword) {
            if (nwords == maxwords || used + 2 > maxfolded)
                break;
            nwords++;
            inword = true;
            uppers = 0;
            anylower = false;
            s.begin(static_cast<std::int32_t>(p - text));
        }
        if (used + 2 > maxfolded)
            break;
        s.add(f.to[0]);
        used++;
        if (f.to[1]) {
            s.add(f.to[1]);
            used++;
        }
        uppers += f.is == upper ? 1 : 0;
        anylower = anylower || f.is == lower;
        to = static_cast<std::int32_t>(p - text + 1);
    }
    if (inword)
        s.finish(to, uppers, uppers > 0 && !anylower);
}

// The sink that keeps every word, for the found words and the folded text.
struct wordsink {
    words &ws;
    word *cur = nullptr;
    void begin(std::int32_t from)
    {
        cur = &ws.w[ws.n++];
        *cur = {from, from, ws.used, 0, 0, false};
    }
    void add(char c) { ws.folded[ws.used++] = c; }
    bool finish(std::int32_t to, int uppers, bool capitals)
    {
        cur->to = to;
        cur->len = static_cast<std::int16_t>(ws.used - cur->at);
        cur->uppers = static_cast<std::int16_t>(uppers);
        cur->capitals = capitals;
        return true;
    }
};

void
cut(const char *text, const char *end, words &ws)
{
    ws.n = 0;
    ws.used = 0;
    wordsink s{ws};
    cutwords(text, end, s);
}

// Whether a word (its folded bytes, their number, whether it is in capitals) is one that the
// query word finds: it begins with the query word, in capitals where the query word asks so.
bool
fits(const queryterm &t, const char *folded, int len, bool capitals)
{
    return (t.whole ? len == t.len : len >= t.len) && (!t.capitals || capitals) &&
           std::memcmp(folded, t.folded, static_cast<size_t>(t.len)) == 0;
}

// The whole text folded at once, for a first look: each byte's one or two folded letters, a
// blank for each byte that ends a word, nothing for a bracket. Table driven and without a
// branch for each byte, so that it is much cheaper than cutting the text into words.
struct flatfold {
    char first[256], second[256];
    unsigned char width[256]; // folded bytes written: 0 for a bracket, 2 for ij and ae
};

constexpr flatfold
makeflat()
{
    flatfold t{};
    for (int c = 0; c < 256; c++) {
        const foldentry &f = fold.at[c];
        t.first[c] = f.is == wordbreak ? ' ' : f.to[0];
        t.second[c] = f.to[1];
        t.width[c] = f.is == skipped ? 0 : f.to[1] ? 2 : 1;
    }
    return t;
}

constexpr flatfold flat = makeflat();

// Texts up to this long cannot reach the room for words or folded bytes of a cut (a word is
// at least a letter and a break, a byte folds to at most two), so that the folded text holds
// exactly the words the cut sees.
constexpr int maxflat = maxwords * 2 - 1;

// Folds [text, end), at most maxflat bytes, into out after a blank: every word of the text
// then stands in out after a blank. out has room for 2 * maxflat + 2 bytes. Returns the length.
int
foldflat(const char *text, const char *end, char *out)
{
    using namespace bytes16;
    int n = 1;
    out[0] = ' ';
    for (const char *p = text; p < end;) {
        // Sixteen bytes of ASCII without brackets fold at once: capitals to small letters,
        // letters and digits kept, every other byte a blank.
        if (end - p >= 16) {
            block b = load(p);
            if (!any(within(b, 0x80, 0x80) | equal(b, '[') | equal(b, ']'))) {
                block upper = within(b, 'A', 26);
                block keep = upper | within(b, 'a', 26) | within(b, '0', 10);
                block folded = b | (upper & static_cast<unsigned char>(0x20));
                store(out + n, (folded & keep) | (~keep & static_cast<unsigned char>(' ')));
                n += 16;
                p += 16;
                continue;
            }
        }
        for (const char *stop = end - p >= 16 ? p + 16 : end; p < stop; p++) {
            unsigned char c = static_cast<unsigned char>(*p);
            out[n] = flat.first[c];
            out[n + 1] = flat.second[c];
            n += flat.width[c];
        }
    }
    return n;
}

// Whether a word of the folded text begins at i with the query word (is it, for a whole word).
bool
wordat(const char *flattext, int len, int i, const queryterm &t)
{
    int after = i + t.len;
    return flattext[i - 1] == ' ' && after <= len &&
           std::memcmp(flattext + i, t.folded, static_cast<size_t>(t.len)) == 0 &&
           (!t.whole || after == len || flattext[after] == ' ');
}

// Whether some word of the folded text begins with the query word (its capitals not looked at).
// Sixteen places at a time are looked at for a blank before the word's first letter.
bool
beginsword(const char *flattext, int len, const queryterm &t)
{
    using namespace bytes16;
    unsigned char letter = static_cast<unsigned char>(t.folded[0]);
    unsigned char second = static_cast<unsigned char>(t.len > 1 ? t.folded[1] : 0);
    int i = 1;
    // A place is looked at only where a blank stands before the first letter and, for a word of
    // two letters or more, the second letter after it: in a common word such as "en" most
    // places that begin with its first letter are no start of it.
    for (; i + 17 <= len; i += 16) {
        block starts = equal(load(flattext + i - 1), ' ') & equal(load(flattext + i), letter);
        if (t.len > 1)
            starts &= equal(load(flattext + i + 1), second);
        while (any(starts)) {
            int j = bytes16::first(starts);
            if (wordat(flattext, len, i + j, t))
                return true;
            starts[j] = 0;
        }
    }
    for (; i < len; i++)
        if (wordat(flattext, len, i, t))
            return true;
    return false;
}

// The phrases of a query: the first word of each and their number of words.
struct phrases {
    std::int16_t first[maxterms];
    std::int16_t count[maxterms];
    int n = 0;
};

phrases
phrasesof(const query &q)
{
    phrases ps;
    for (int t = 0; t < q.nterms; t += ps.count[ps.n++]) {
        int count = 1;
        while (t + count < q.nterms && q.terms[t + count].phrase == q.terms[t].phrase)
            count++;
        ps.first[ps.n] = static_cast<std::int16_t>(t);
        ps.count[ps.n] = static_cast<std::int16_t>(count);
    }
    return ps;
}

// A word as the quick test keeps it: its first folded bytes (as many as a query word has at
// most), its folded length up to that many, and whether it is in capitals.
struct shortword {
    char folded[maxtermbytes];
    std::int16_t len;
    bool capitals;
};

// The sink of the quick test: the last maxterms words in a ring; as each word ends, the
// phrases that end with it are marked found, and the cut stops when all are.
struct matchsink {
    const query &q;
    const phrases &ps;
    shortword ring[maxterms] = {};
    int n = 0;          // the words ended
    int len = 0;        // folded bytes of the word being cut
    unsigned found = 0; // a bit for each phrase found
    void begin(std::int32_t) { len = 0; }
    void add(char c)
    {
        if (len < maxtermbytes)
            ring[n % maxterms].folded[len++] = c;
    }
    bool finish(std::int32_t, int, bool capitals);
};

bool
matchsink::finish(std::int32_t, int, bool capitals)
{
    shortword &w = ring[n % maxterms];
    w.len = static_cast<std::int16_t>(len);
    w.capitals = capitals;
    n++;
    for (int p = 0; p < ps.n; p++) {
        int count = ps.count[p];
        if ((found >> p & 1) || count > n)
            continue;
        bool all = true;
        for (int j = 0; j < count && all; j++) {
            const shortword &at = ring[(n - count + j) % maxterms];
            all = fits(q.terms[ps.first[p] + j], at.folded, at.len, at.capitals);
        }
        found |= all ? 1u << p : 0;
    }
    return found != (1u << ps.n) - 1;
}

// Whether the phrase of terms [first, first + count) stands at word i.
bool
phraseat(const query &q, int first, int count, const words &ws, int i)
{
    if (i + count > ws.n)
        return false;
    for (int j = 0; j < count; j++)
        if (!fits(q.terms[first + j], ws.folded + ws.w[i + j].at, ws.w[i + j].len,
                  ws.w[i + j].capitals))
            return false;
    return true;
}

// Matches the words of a verse and gathers the found words.
int
matchwords(const query &q, const words &ws, wordspan *spans, int max)
{
    bool found[maxwords];
    std::memset(found, 0, static_cast<size_t>(ws.n));
    phrases ps = phrasesof(q);
    for (int p = 0; p < ps.n; p++) {
        bool any = false;
        for (int i = 0; i < ws.n; i++) {
            if (!phraseat(q, ps.first[p], ps.count[p], ws, i))
                continue;
            any = true;
            for (int j = 0; j < ps.count[p]; j++)
                found[i + j] = true;
        }
        if (!any)
            return 0;
    }
    int n = 0;
    for (int i = 0; i < ws.n && n < max; i++)
        if (found[i])
            spans[n++] = {ws.w[i].from, ws.w[i].to - ws.w[i].from};
    return n;
}

} // namespace

bool
parsequery(const char *text, query *q)
{
    q->nterms = 0;
    q->nphrases = 0;
    words ws;
    const char *end = text + std::strlen(text);
    bool quoted = false;
    for (const char *p = text; p < end && q->nterms < maxterms;) {
        const char *stop = p;
        while (stop < end && *stop != '"')
            stop++;
        cut(p, stop, ws);
        for (int i = 0; i < ws.n && q->nterms < maxterms; i++) {
            const word &w = ws.w[i];
            queryterm &t = q->terms[q->nterms++];
            t.len = w.len < maxtermbytes ? w.len : maxtermbytes;
            std::memcpy(t.folded, ws.folded + w.at, static_cast<size_t>(t.len));
            t.capitals = w.capitals && w.uppers >= 2;
            t.phrase = q->nphrases;
            t.whole = quoted;
            if (!quoted || i == ws.n - 1)
                q->nphrases++;
        }
        p = stop < end ? stop + 1 : end;
        quoted = !quoted;
    }
    if (q->nterms > 0) // a phrase cut off by the room for words still counts
        q->nphrases = static_cast<std::int16_t>(q->terms[q->nterms - 1].phrase + 1);
    return q->nterms > 0;
}

// The quick test. The text is folded whole first: a query word that begins no word of it rules
// the verse out, and a query of single words without capitals is then decided. The others
// (phrases, capitals, a text too long to fold) are cut into words, looked at as they are cut;
// the cut stops as soon as every phrase is found.
bool
versematches(const query &q, const char *text, const char *end)
{
    if (q.nterms <= 0)
        return false;
    phrases ps = phrasesof(q);
    if (end - text <= maxflat) {
        char flattext[2 * maxflat + 2];
        int len = foldflat(text, end, flattext);
        bool decided = true;
        for (int i = 0; i < q.nterms; i++) {
            if (!beginsword(flattext, len, q.terms[i]))
                return false;
            decided = decided && !q.terms[i].capitals;
        }
        if (decided && ps.n == q.nterms)
            return true;
    }
    matchsink s{q, ps};
    cutwords(text, end, s);
    return s.found == (1u << ps.n) - 1;
}

int
foundwords(const query &q, const char *text, const char *end, wordspan *spans, int max)
{
    if (!spans) // no room for the words: only whether the verse matches, as 1 or 0
        return versematches(q, text, end) ? 1 : 0;
    words ws;
    cut(text, end, ws);
    return q.nterms > 0 ? matchwords(q, ws, spans, max) : 0;
}

int
foldtext(const char *text, char *out, int size)
{
    words ws;
    cut(text, text + std::strlen(text), ws);
    int n = 0;
    for (int i = 0; i < ws.n; i++) {
        if (i > 0 && n + 1 >= size)
            break; // no room for a word after the blank: the text never ends in one
        if (i > 0)
            out[n++] = ' ';
        for (int j = 0; j < ws.w[i].len && n < size; j++)
            out[n++] = ws.folded[ws.w[i].at + j];
    }
    return n;
}

namespace {

// What settlecapitals looks for: the words of capitals not yet seen in capitals, a bit each.
struct capitalslook {
    const query &q;
    unsigned pending;
};

// The sink that marks the pending words that a text's words in capitals fit.
struct capitalssink {
    capitalslook &l;
    char folded[maxtermbytes];
    int len = 0;
    void begin(std::int32_t) { len = 0; }
    void add(char c)
    {
        if (len < maxtermbytes)
            folded[len++] = c;
    }
    bool finish(std::int32_t, int, bool capitals)
    {
        for (int i = 0; capitals && i < l.q.nterms; i++)
            if ((l.pending >> i & 1) && fits(l.q.terms[i], folded, len, true))
                l.pending &= ~(1u << i);
        return l.pending != 0;
    }
};

bool
lookforcapitals(const char *text, const char *end, void *ctx)
{
    capitalslook &l = *static_cast<capitalslook *>(ctx);
    if (end - text <= maxflat) { // the quick look first: most texts hold none of the words
        char flattext[2 * maxflat + 2];
        int len = foldflat(text, end, flattext);
        bool any = false;
        for (int i = 0; i < l.q.nterms && !any; i++)
            any = (l.pending >> i & 1) && beginsword(flattext, len, l.q.terms[i]);
        if (!any)
            return true;
    }
    capitalssink s{l, {}};
    cutwords(text, end, s);
    return l.pending != 0;
}

} // namespace

bool
settlecapitals(query *q, textwalk walk, void *walkctx)
{
    capitalslook l{*q, 0};
    for (int i = 0; i < q->nterms; i++)
        l.pending |= q->terms[i].capitals ? 1u << i : 0;
    if (l.pending == 0)
        return false;
    walk(walkctx, lookforcapitals, &l);
    for (int i = 0; i < q->nterms; i++)
        q->terms[i].capitals = q->terms[i].capitals && !(l.pending >> i & 1);
    return l.pending != 0;
}

// Matching a query against a verse. Both are cut into words by one table: a word is a run of
// letters and digits, brackets inside it are skipped, and every other byte ends it. Each word is
// kept folded (lower case, accents off, 0x98 as "ij") with whether it is written in capitals.
#include "match.h"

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

// Cuts [text, end) into words. Words past the buffers' room are left out.
void
cut(const char *text, const char *end, words &ws)
{
    ws.n = 0;
    ws.used = 0;
    word *cur = nullptr;
    bool anylower = false;
    for (const char *p = text; p < end; p++) {
        const foldentry &f = fold.at[static_cast<unsigned char>(*p)];
        if (f.is == skipped)
            continue;
        if (f.is == wordbreak) {
            if (cur)
                cur->capitals = cur->uppers > 0 && !anylower;
            cur = nullptr;
            continue;
        }
        if (!cur) {
            if (ws.n == maxwords || ws.used + 2 > maxfolded)
                break;
            cur = &ws.w[ws.n++];
            *cur = {static_cast<std::int32_t>(p - text), 0, ws.used, 0, 0, false};
            anylower = false;
        }
        if (ws.used + 2 > maxfolded)
            break;
        ws.folded[ws.used++] = f.to[0];
        cur->len++;
        if (f.to[1]) {
            ws.folded[ws.used++] = f.to[1];
            cur->len++;
        }
        cur->uppers += f.is == upper ? 1 : 0;
        anylower = anylower || f.is == lower;
        cur->to = static_cast<std::int32_t>(p - text + 1);
    }
    if (cur)
        cur->capitals = cur->uppers > 0 && !anylower;
}

bool
fits(const queryterm &t, const words &ws, int i)
{
    const word &w = ws.w[i];
    return w.len >= t.len && (!t.capitals || w.capitals) &&
           std::memcmp(ws.folded + w.at, t.folded, static_cast<size_t>(t.len)) == 0;
}

// Whether the phrase of terms [first, first + count) stands at word i.
bool
phraseat(const query &q, int first, int count, const words &ws, int i)
{
    if (i + count > ws.n)
        return false;
    for (int j = 0; j < count; j++)
        if (!fits(q.terms[first + j], ws, i + j))
            return false;
    return true;
}

// Matches the words of a verse; with spans, also gathers the found words.
int
matchwords(const query &q, const words &ws, wordspan *spans, int max)
{
    bool found[maxwords];
    if (spans)
        std::memset(found, 0, static_cast<size_t>(ws.n));
    for (int first = 0; first < q.nterms;) {
        int count = 1;
        while (first + count < q.nterms && q.terms[first + count].phrase == q.terms[first].phrase)
            count++;
        bool any = false;
        for (int i = 0; i < ws.n; i++) {
            if (!phraseat(q, first, count, ws, i))
                continue;
            any = true;
            if (!spans)
                break;
            for (int j = 0; j < count; j++)
                found[i + j] = true;
        }
        if (!any)
            return 0;
        first += count;
    }
    if (!spans)
        return 1;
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

bool
versematches(const query &q, const char *text, const char *end)
{
    words ws;
    cut(text, end, ws);
    return q.nterms > 0 && matchwords(q, ws, nullptr, 0) > 0;
}

int
foundwords(const query &q, const char *text, const char *end, wordspan *spans, int max)
{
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

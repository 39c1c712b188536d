// A found text's row in a list of hits: the text as a reader sees it, from a little before the
// first found word, with the found words' cells marked.
#include "excerpt.h"

#include <cstdint>

namespace {

constexpr int lead = 16;   // cells of text kept before the first found word, at most
constexpr const char cut[] = "...";
constexpr int cutlen = 3;

} // namespace

// The excerpt shows the text as the pane reads it, without the brackets and with one blank for
// each row break or run of blanks. It starts at the text's start, or at a word a little before
// the first found word, after "...", when that word stands further on.
void
makeexcerpt(const char *text, const char *end, const wordspan *spans, int n, hitexcerpt *out)
{
    // The verse as shown, with each shown cell's offset in the text.
    constexpr int room = 4096;
    static char shown[room];
    static std::int32_t from[room];
    int len = 0;
    for (const char *p = text; p < end && len < room; p++) {
        char c = static_cast<unsigned char>(*p) < ' ' ? ' ' : *p; // a row break, or a control
        if (c == '[' || c == ']')
            continue;
        if (c == ' ' && (len == 0 || shown[len - 1] == ' '))
            continue;
        from[len] = static_cast<std::int32_t>(p - text);
        shown[len++] = c;
    }
    while (len > 0 && shown[len - 1] == ' ')
        len--;
    int first = 0; // the cell of the first found word
    while (n > 0 && first < len && from[first] < spans[0].from)
        first++;
    // The found word stands lead cells in, unless an earlier start still shows the verse's end.
    int start = 0;
    if (len > excerptwidth && first > lead) {
        int latest = first - lead + cutlen, earliest = len - (excerptwidth - cutlen);
        start = earliest > cutlen && earliest < latest ? earliest : latest;
        while (start < first && shown[start - 1] != ' ')
            start++;
    }
    int w = 0;
    out->lit = 0;
    if (start > 0)
        for (; w < cutlen; w++)
            out->text[w] = cut[w];
    int s = 0; // the span the cell may lie in
    for (int i = start; i < len && w < excerptwidth; i++, w++) {
        out->text[w] = shown[i];
        while (s < n && spans[s].from + spans[s].len <= from[i])
            s++;
        if (s < n && from[i] >= spans[s].from && shown[i] != ' ')
            out->lit |= std::uint64_t{1} << w;
    }
    out->text[w] = '\0';
}

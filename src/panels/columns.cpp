/*
 * Finds the column count of an option panel by trying one column more each time until a test
 * fails, then stepping back by one.
 */
#include "panels/columns.h"

namespace panels {

int CeilDiv(int a, int b) {
    return (a - 1) / b + 1;
}

int HalfUp(int x) {
    return x < 0 ? x / 2 : (x + 1) / 2;
}

ColumnLayout SearchColumns(int n, int W, int H, int w1, int w2, const Divider& ceilDiv) {
    ColumnLayout r;
    int cols = 1;
    bool closed = false;
    bool havePrevious = false;
    int previousL1 = 0;
    while (true) {
        r.cols = cols;
        r.rows = CeilDiv(n, cols);
        r.rowH = (H + 8) / r.rows;
        r.colW = (W + 16) / cols;
        r.textW = r.colW - kColumnGap;
        // Reached after the step back: the geometry now fits the reduced count, while L1 still
        // holds the closing trial's value. With n = 10, a trial of 4 columns has 3 rows, 4 > 3
        // closes, and this pass returns 3 columns with 4 rows.
        if (closed) return r;
        const int L1 = ceilDiv(w1, r.textW) * kLineHeight;
        const int L2 = ceilDiv(w2, r.textW) * kLineHeight;
        // Widening would only push the widest option onto a second line while rows are roomy.
        const bool onlyWidestWraps = havePrevious && previousL1 == kLineHeight &&
                                     L1 == 2 * kLineHeight && L2 == kLineHeight && r.rowH > 50;
        closed = L2 > 2 * kLineHeight || cols > r.rows || cols > kMaxColumns || onlyWidestWraps;
        if (closed)
            cols = cols > 1 ? cols - 1 : 1;
        else
            ++cols;
        previousL1 = L1;
        havePrevious = true;
        r.L1 = L1;
    }
}

}  // namespace panels

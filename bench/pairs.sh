# shellcheck shell=bash
# Sums up interleaved pairs of figures, the game's and its baseline's, one pair a line on
# stdin ("game baseline"): both medians, and the median of the per-pair ratios with its 95%
# interval (the order statistics of a median, ranks n/2 ± 0.98 √n).
#   pairs_report <figure> <unit> <baseline's name> <stdin: pairs>
pairs_report() {
    awk -v figure="$1" -v unit="$2" -v baseline="$3" '
        function median(v, n) { return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }
        function sorted(v, n,    i, j, t) {
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        }
        NF == 2 && $2 > 0 { n++; g[n] = $1; b[n] = $2; r[n] = $1 / $2 }
        END {
            if (n == 0) { print figure ": no pairs"; exit }
            sorted(g, n); sorted(b, n); sorted(r, n)
            lo = int(n / 2 - 0.98 * sqrt(n) + 0.5); if (lo < 1) lo = 1
            hi = int(n / 2 + 1 + 0.98 * sqrt(n) + 0.5); if (hi > n) hi = n
            printf "%s, %d pairs: game %.5g %s, %s %.5g %s, ratio %.3f (95%% interval %.3f to %.3f)\n",
                figure, n, median(g, n), unit, baseline, median(b, n), unit, median(r, n), r[lo], r[hi]
        }'
}

# The machine's load while the figures were taken: the 1, 5 and 15 minute averages.
load_now() {
    cut -d' ' -f1-3 /proc/loadavg
}

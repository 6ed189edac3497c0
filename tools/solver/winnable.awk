# SPDX-License-Identifier: MIT
# Counts klondike-solve's answers (one a line) and prints the winnable share with its 95 % (Wilson)
# interval; an undecided deal counts as lost for the low end and as won for the high end.
# Usage: awk -f winnable.awk answers.txt
{ n[$1]++ }
END {
  t = n["solved"] + n["impossible"] + n["unknown"]; z = 1.959964
  for (k = 0; k < 2; k++) {
    p = (n["solved"] + k * n["unknown"]) / t
    c = (p + z*z/(2*t)) / (1 + z*z/t); h = z * sqrt(p*(1-p)/t + z*z/(4*t*t)) / (1 + z*z/t)
    b[k] = k ? c + h : c - h
  }
  printf "%d deals: %d solved, %d impossible, %d unknown; ", t, n["solved"], n["impossible"], n["unknown"]
  printf "winnable %.3f %% (95 %%: %.3f-%.3f %%)\n", 100 * n["solved"] / t, 100 * b[0], 100 * b[1]
}

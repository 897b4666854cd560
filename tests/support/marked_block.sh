# Sourced by the checks that run documented commands as they stand: block
# FILE NAME prints the command block that follows the line
# "<!-- check: NAME -->" in FILE, without its fences.
block() {
  awk -v mark="<!-- check: $2 -->" '
    $0 == mark { found = 1; next }
    found == 1 && /^```/ { found = 2; next }
    found == 2 && /^```/ { exit }
    found == 2 { print }
  ' "$1"
}

# marked_files FILE NAME prints, one a line, the file that each marker
# "<!-- check: NAME FILE -->" in FILE names for its block.
marked_files() {
  sed -n "s|^<!-- check: $2 \(.*\) -->\$|\1|p" "$1"
}

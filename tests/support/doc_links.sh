# Sourced by the checks of what an install holds: doc_links DIR prints, one a
# line, every relative link of the Markdown files under DIR that leads to no
# file there, or to a heading its target file does not have; nothing when
# all of them hold. Links to other sites, and text in code blocks, are left out.
doc_links() {
  find "$1" -name '*.md' | sort | while IFS= read -r doc; do
    awk '
      /^```/ { fenced = !fenced; next }
      fenced { next }
      {
        line = $0
        while (match(line, /\]\([^)]*\)/)) {
          print substr(line, RSTART + 2, RLENGTH - 3)
          line = substr(line, RSTART + RLENGTH)
        }
      }
    ' "$doc" | while IFS= read -r link; do
      case $link in *://* | mailto:*) continue ;; esac
      path=${link%%#*}
      target=$doc
      [ -z "$path" ] || target=$(dirname "$doc")/$path
      if [ ! -f "$target" ]; then
        echo "${doc#"$1"/}: $link: no such file"
        continue
      fi
      case $link in *'#'*) ;; *) continue ;; esac
      anchor=${link#*#}
      # A heading's anchor as GitHub makes it: small letters, punctuation
      # dropped, a hyphen for each space.
      awk -v want="$anchor" '
        /^```/ { fenced = !fenced; next }
        !fenced && /^#+ / {
          slug = tolower($0)
          sub(/^#+ +/, "", slug)
          gsub(/[^a-z0-9 _-]/, "", slug)
          gsub(/ /, "-", slug)
          if (slug == want) found = 1
        }
        END { exit !found }
      ' "$target" || echo "${doc#"$1"/}: $link: no such heading"
    done
  done
}

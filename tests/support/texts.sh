# Sourced by the window tests: the program's texts as the language files give them, so that a
# test finds a window or a message by its title in whichever language the program speaks.
TEXTS_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src/screens/text/languages" && pwd)"

# text KEY [LANG]: the text of KEY in LANG (default TEST_LANG, else Chinese), with "\s" a space
# and "\n" a line break; a key the language file lacks gives the Chinese text, as in the program.
text() {
  local key=$1 lang=${2:-${TEST_LANG:-zh}} value
  value=$(_text_in "$lang" "$key")
  [[ -z $value ]] && value=$(_text_in zh "$key")
  if [[ -z $value ]]; then
    echo "text: no text '$key' in the language files" >&2
    return 1
  fi
  printf '%s' "$value"
}
_text_in() {
  local file="$TEXTS_DIR/$1.txt"
  [[ -f $file ]] || return 0
  awk -v key="$2" 'index($0, "#") != 1 {
      split($0, part, "=");
      k = part[1]; gsub(/^[ \t]+|[ \t]+$/, "", k);
      if (k == key) { sub(/^[^=]*=[ \t]*/, ""); sub(/[ \t]+$/, "");
        gsub(/\\\\/, "\001"); gsub(/\\n/, "\n"); gsub(/\\s/, " "); gsub(/\001/, "\\");
        print; exit }
    }' "$file"
}

# utf16le TEXT: the text as the data files store names, UTF-16LE bytes in hex ("8f 5b 07 63"),
# followed by the terminating "00 00".
utf16le() {
  printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'
  printf ' 00 00'
}

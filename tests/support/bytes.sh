# Reading bytes of the data files and the simulated keyboard's memory in the shell tests (sourced
# after checks.sh). The memory file: magic, version, report rate, response time, lighting, game
# mode at 0..17, the 512-byte key table at 18, the 21-byte enable mask at 530, the 32 macro slots
# of 192 at 551.
SIM_KEY_TABLE=18
SIM_ENABLE_MASK=530
SIM_MACRO_SLOTS=551

# bytes FILE OFFSET COUNT: the bytes as two-digit hex separated by single spaces.
bytes() { od -An -v -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }

# expect_bytes FILE OFFSET "aa bb ...": the file holds exactly these bytes at OFFSET.
expect_bytes() {
  local file=$1 offset=$2 want=$3
  local count=$(((${#want} + 1) / 3))
  local got
  got=$(bytes "$file" "$offset" "$count")
  [[ $got == "$want" ]] || fail "$(basename "$file") at $offset: '$got', expected '$want'"
}

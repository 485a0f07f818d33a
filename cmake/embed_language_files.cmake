# Writes OUTPUT, the C++ definition of LanguageFiles() (src/screens/text/language_files.h),
# holding every <code>.txt of LANGUAGE_DIR byte for byte. Run with cmake -P.
file(GLOB files ${LANGUAGE_DIR}/*.txt)
list(SORT files)
set(arrays "")
set(entries "")
set(index 0)
foreach(file ${files})
  get_filename_component(code ${file} NAME_WE)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REPEAT "'[^']+'," 16 row)
  string(REGEX REPLACE "(${row})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "constexpr char kFile${index}[] = {\n${bytes}'\\0'};\n")
  string(APPEND entries "    {\"${code}\", std::string_view(kFile${index}, sizeof kFile${index} - 1)},\n")
  math(EXPR index "${index} + 1")
endforeach()
set(content "// Written by cmake/embed_language_files.cmake from ${LANGUAGE_DIR}.
#include \"screens/text/language_files.h\"

namespace velmora::screens {

namespace {

${arrays}
constexpr LanguageFile kLanguageFiles[] = {
${entries}};

}  // namespace

std::span<const LanguageFile> LanguageFiles() { return kLanguageFiles; }

}  // namespace velmora::screens
")
# Left alone when unchanged, so that nothing is rebuilt for nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL content)
  file(WRITE ${OUTPUT} "${content}")
endif()

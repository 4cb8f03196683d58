# Runs the program with the arguments of CASE_DIR/args (one per line; @DATA@ stands for the case's
# data directory, @SAMPLES@ for the sample data in data/) and compares standard output and the exit status with CASE_DIR/expected.txt
# and CASE_DIR/status (0 when absent).
file(STRINGS ${CASE_DIR}/args raw_args ENCODING UTF-8)
set(args "")
foreach(arg IN LISTS raw_args)
    string(REPLACE "@DATA@" "${CASE_DIR}/data" arg "${arg}")
    string(REPLACE "@SAMPLES@" "${SAMPLE_DIR}" arg "${arg}")
    list(APPEND args "${arg}")
endforeach()
set(expected_status 0)
if(EXISTS ${CASE_DIR}/status)
    file(STRINGS ${CASE_DIR}/status expected_status)
endif()
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${PROGRAM} ${args}
    OUTPUT_FILE ${WORK_DIR}/actual.txt ERROR_FILE ${WORK_DIR}/stderr.txt
    RESULT_VARIABLE status)
if(NOT status STREQUAL expected_status)
    file(READ ${WORK_DIR}/stderr.txt err)
    message(FATAL_ERROR "exit status ${status}, expected ${expected_status}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${CASE_DIR}/expected.txt
    ${WORK_DIR}/actual.txt RESULT_VARIABLE different)
if(different)
    execute_process(COMMAND diff -u ${CASE_DIR}/expected.txt ${WORK_DIR}/actual.txt)
    message(FATAL_ERROR "output differs from ${CASE_DIR}/expected.txt")
endif()

# Java classes only the JNI tests use: a settings class that throws, one that lacks a method, and
# a probe of how texts arrive on the Java side.
file(GLOB ZD_JAVA_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/com/quorvand/zandrel/test/*.java)
add_jar(zandrel_test_java SOURCES ${ZD_JAVA_TEST_SOURCES} INCLUDE_JARS zandrel_java OUTPUT_DIR ${CMAKE_BINARY_DIR}/java)
get_target_property(ZD_JAVA_TEST_JAR zandrel_test_java JAR_FILE)
target_compile_definitions(test_jni PRIVATE ZD_JAVA_GAME_CLASS_PATH="${ZD_JAVA_JAR}" ZD_JAVA_TEST_CLASS_PATH="${ZD_JAVA_TEST_JAR}")
add_dependencies(test_jni zandrel_test_java)
target_compile_definitions(test_jni PRIVATE ZD_NATIVE_LIBRARY="$<TARGET_FILE:zandrel_core>")
add_dependencies(test_jni zandrel_core)

// The Java host's own side, compiled here from android/app/src/main/java:
// its classes declare every method the library looks up, with the same JNI
// signature (read back from the class files with javap), and the library
// exports what the JVM and SDL's activity look for; the web page's history
// as the game asks it; the share addresses; where a view of the host's lies
// on the screen; which addresses it opens.
#include "JvmWorld.h"

#include "android/JavaText.h"
#include "platform/Host.h"

#include "engine/scene/Stage.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace {

using jnitest::drainCalls;

// One method as javap -s shows it: its modifiers and its JNI descriptor.
struct JavaDeclaration {
    // The words javap prints before the method's name land here, so the return type is kept beside
    // the real modifiers: "public static void" gives three entries.
    std::set<std::string> modifiers;
    std::string descriptor;
};

// The public methods of `className` ("com.kestwick.pomerel.Pomerel") as
// javap reads them from the compiled class, by name (one entry per name:
// the game's bridges overload nothing).
std::map<std::string, JavaDeclaration> declaredMethods(const std::string& className) {
    const std::string command =
        std::string("'") + POMEREL_JAVAP + "' -s -public -cp '" + POMEREL_JNI_CLASSES + "' " + className + " 2>&1";
    std::string out;
    if (FILE* javap = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, javap)) > 0;) out.append(buffer, n);
        pclose(javap);
    }
    std::map<std::string, JavaDeclaration> methods;
    std::istringstream lines(out);
    std::string line;
    std::string pending;  // the declaration waiting for its descriptor line
    // javap prints a method over two lines, the declaration and then its descriptor, so the loop
    // keeps the first until the second arrives: "public static void line(java.lang.String);"
    // followed by "descriptor: (Ljava/lang/String;)V" is stored under "line" with that descriptor.
    while (std::getline(lines, line)) {
        const std::size_t descriptor = line.find("descriptor: ");
        // A field has a descriptor line too, but its declaration has no parenthesis and leaves
        // nothing pending, so its descriptor is passed over.
        if (descriptor != std::string::npos && !pending.empty()) {
            std::istringstream words(pending.substr(0, pending.find('(')));
            std::vector<std::string> parts;
            for (std::string word; words >> word;) parts.push_back(word);
            if (parts.empty()) continue;
            JavaDeclaration declaration;
            declaration.modifiers.insert(parts.begin(), parts.end() - 1);
            declaration.descriptor = line.substr(descriptor + 12);
            std::string name = parts.back();
            // A constructor is printed with its full class name, which is cut after the last dot.
            // A plain method name has no dot: rfind gives npos, adding one wraps to 0, and the
            // whole name stays.
            name = name.substr(name.rfind('.') + 1);
            methods[name] = declaration;
            pending.clear();
        } else if (line.find('(') != std::string::npos && line.ends_with(");")) {
            pending = line;
        }
    }
    // This failure does not stop the caller, which goes on with an empty map and must cope with a
    // name that is not in it.
    EXPECT_FALSE(methods.empty()) << command << ":\n" << out;
    return methods;
}

std::string dotted(std::string_view className) { return std::string("com.kestwick.pomerel.") + std::string(className); }

TEST(JavaHostSignatures, EveryMethodTheLibraryCallsIsPublicStaticWithItsSignature) {
    std::map<std::string, std::map<std::string, JavaDeclaration>> classes;
    for (const platform::JniHost::JavaMethod& wanted : platform::JniHost::javaMethods()) {
        const std::string className(wanted.className);
        // Reading a class starts a javap process, so its methods are kept for the other entries of
        // the same class.
        if (!classes.count(className)) classes[className] = declaredMethods(dotted(className));
        const auto& methods = classes[className];
        const auto found = methods.find(std::string(wanted.method));
        ASSERT_NE(found, methods.end()) << className << "." << wanted.method << " is not declared";
        // JNI finds a static method by its name and exact descriptor, so one differing parameter
        // or return type would make the lookup fail at run time although the Java compiles.
        EXPECT_EQ(found->second.descriptor, wanted.signature) << className << "." << wanted.method;
        EXPECT_TRUE(found->second.modifiers.count("public") && found->second.modifiers.count("static"))
            << className << "." << wanted.method;
    }
}

TEST(JavaHostSignatures, TheBridgesDeclareNoMethodTheLibraryDoesNotCall) {
    std::map<std::string, std::set<std::string>> called;
    for (const platform::JniHost::JavaMethod& entry : platform::JniHost::javaMethods())
        if (entry.className != platform::JniHost::kHostClass)
            called[std::string(entry.className)].insert(std::string(entry.method));
    // Pins the number of bridges, so an empty or shortened list cannot let the loop below pass
    // without checking anything. A new bridge needs this number raised.
    ASSERT_EQ(called.size(), 5u);
    for (const auto& [bridge, methods] : called) {
        for (const auto& [name, declaration] : declaredMethods(dotted(bridge))) {
            // Constructors and instance methods are passed over, as the library's list holds
            // static methods.
            if (declaration.modifiers.count("static")) {
                EXPECT_TRUE(methods.count(name)) << bridge << "." << name << " is called by nobody";
            }
        }
    }
}

TEST(JavaHostSignatures, TheActivityDeclaresTheTwoCallbacksTheLibraryExports) {
    const auto methods = declaredMethods(dotted(platform::JniHost::kHostClass));
    // RTLD_NOLOAD yields a handle only when the library is already in the process, so the symbols
    // are looked up in the copy this program runs with and not in one loaded for the occasion.
    void* library = dlopen(POMEREL_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the test links " << POMEREL_LIBRARY;
    for (const char* callback : {"nativeSocialFinished", "nativeAppFinished"}) {
        const auto found = methods.find(callback);
        ASSERT_NE(found, methods.end()) << callback;
        EXPECT_EQ(found->second.descriptor, "()V") << callback;
        EXPECT_TRUE(found->second.modifiers.count("native")) << callback;
        EXPECT_FALSE(found->second.modifiers.count("static")) << callback << " takes the activity";
        // JNI's naming rule: "Java_", the class name with its dots as underscores, then the
        // method. None of these names contains an underscore, so no escape is needed.
        const std::string symbol = std::string("Java_com_kestwick_pomerel_Pomerel_") + callback;
        EXPECT_NE(dlsym(library, symbol.c_str()), nullptr) << symbol;
    }
    // What the JVM and SDL's activity look the library up by.
    for (const char* entry : {"JNI_OnLoad", "JNI_OnUnload", "SDL_main"})
        EXPECT_NE(dlsym(library, entry), nullptr) << entry;
    dlclose(library);
}

class JavaHostTest : public jnitest::JvmTest {
protected:
    // Reports a page list through the Java driver; currentIndex counts from 0, and -1 with size 0
    // stands for no page. A fatal failure here leaves this helper, not the test that called it.
    void historyChanged(int currentIndex, int size) {
        JNIEnv* env = jnitest::envOf(vm_);
        jclass driver = env->FindClass(jnitest::kDriver);
        env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, "historyChanged", "(II)V"), currentIndex,
                                  size);
        ASSERT_FALSE(jnitest::threw(env));
        env->DeleteLocalRef(driver);
    }

    // A static Java method from a text to a text.
    std::string textOf(const char* className, const char* method, const std::string& argument) {
        JNIEnv* env = jnitest::envOf(vm_);
        env->PushLocalFrame(8);
        jclass cls = env->FindClass(className);
        jmethodID id = env->GetStaticMethodID(cls, method, "(Ljava/lang/String;)Ljava/lang/String;");
        // NewStringUTF expects modified UTF-8, where a character beyond the basic plane is two
        // surrogate halves of three bytes each; the plain four-byte form of an emoji is not valid
        // input.
        jstring given = env->NewStringUTF(platform::toModifiedUtf8(argument).c_str());
        auto result = static_cast<jstring>(env->CallStaticObjectMethod(cls, id, given));
        std::string text;
        // A Java exception or a null result ends as an empty text, which matches none of the
        // addresses expected below. The exception is cleared first, since most JNI calls are not
        // allowed while one is pending.
        if (!jnitest::threw(env) && result) {
            const char* chars = env->GetStringUTFChars(result, nullptr);
            text = platform::fromModifiedUtf8(chars);
            env->ReleaseStringUTFChars(result, chars);
        }
        env->PopLocalFrame(nullptr);
        return text;
    }
};

struct HistoryCase {
    const char* what;
    int currentIndex;
    int size;
    platform::WebHistory expected;
};

TEST_F(JavaHostTest, TheHistoryTheGameAsksIsTheWebViewsList) {
    // Going back needs an index above 0, going forward an index below size - 1. Index 1 of 3
    // allows both; with no page, -1 is neither above 0 nor below -1.
    const HistoryCase cases[] = {
        {"no history: the first page", 0, 1, {false, false}},
        {"back only: a link followed", 1, 2, {true, false}},
        {"forward only: back on the first page", 0, 2, {false, true}},
        {"both: back in the middle", 1, 3, {true, true}},
        {"no page", -1, 0, {false, false}},
    };
    for (const HistoryCase& c : cases) {
        historyChanged(c.currentIndex, c.size);
        EXPECT_EQ(host_->webViewHistory(), c.expected) << c.what;
    }
    EXPECT_TRUE(drainCalls(vm_).empty()) << "asking does not reach the phone";
}

TEST_F(JavaHostTest, BackAndForwardReachTheViewOnlyWhereItCanGoAndMoveAtOnce) {
    historyChanged(1, 2);  // a link was followed
    host_->webViewGoForward();
    EXPECT_TRUE(drainCalls(vm_).empty()) << "nothing ahead";
    host_->webViewGoBack();
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.webViewGoBack"});
    // No new report came from Java since the press, so the host has updated its own copy: index 1
    // of 2 became 0 of 2, with nothing behind and one page ahead.
    EXPECT_EQ(host_->webViewHistory(), (platform::WebHistory{false, true}))
        << "a second press before the view has moved sees where it will be";
    host_->webViewGoBack();
    EXPECT_TRUE(drainCalls(vm_).empty());
    host_->webViewGoForward();
    EXPECT_EQ(drainCalls(vm_), std::vector<std::u16string>{u"Pomerel.webViewGoForward"});
}

TEST_F(JavaHostTest, ANewPageOrNoneStartsWithoutHistory) {
    historyChanged(2, 3);
    host_->showWebView("https://example.com/", 0, 0, 640, 860);
    EXPECT_EQ(host_->webViewHistory(), platform::WebHistory{});
    // Sets a history again, because the check after hiding would otherwise pass on what
    // showWebView had already cleared.
    historyChanged(1, 2);
    host_->hideWebView();
    EXPECT_EQ(host_->webViewHistory(), platform::WebHistory{});
}

struct ShareCase {
    std::string text;
    std::string escaped;
};

TEST_F(JavaHostTest, SharesBecomeAddressesWithTheWholeTextInTheirQuery) {
    // 進 is E9 80 B2 in UTF-8 and becomes %E9%80%B2. The marks & and # must be escaped or they
    // would end the text early; in the last case _ - and . stay as they are.
    const ShareCase cases[] = {
        {"Pomerel", "Pomerel"},
        {"進化したよ", "%E9%80%B2%E5%8C%96%E3%81%97%E3%81%9F%E3%82%88"},
        {"a b+c&d=e#f", "a%20b%2Bc%26d%3De%23f"},  // a space is %20, never "+"
        {"絵文字😀", "%E7%B5%B5%E6%96%87%E5%AD%97%F0%9F%98%80"},
        {"*_-.~", "%2A_-.%7E"},
    };
    for (const ShareCase& c : cases) {
        EXPECT_EQ(textOf("com/kestwick/pomerel/ShareText", "tweetAddress", c.text),
                  "https://twitter.com/intent/tweet?text=" + c.escaped)
            << c.text;
        EXPECT_EQ(textOf("com/kestwick/pomerel/ShareText", "lineAddress", c.text),
                  "https://line.me/R/share?text=" + c.escaped)
            << c.text;
    }
}

struct PlacementCase {
    int screenWidth;
    int screenHeight;
    std::vector<int> page;  // left, top, width, height of the web page (0, 0, 640 × 860)
};

TEST_F(JavaHostTest, AViewOfTheHostLiesOverItsRectangleOfTheCanvasOnAnyScreen) {
    // For 1080x1920 the scale is min(1080/640, 1920/960) = 1.6875, the canvas 1620 pixels high and
    // each bar (1920 - 1620) / 2 = 150. The page's y runs upwards, so its top lies 960 - 860 = 100
    // units down: 150 + 168.75 rounds to 319.
    const PlacementCase cases[] = {
        {640, 960, {0, 100, 640, 860}},
        {1080, 1920, {0, 319, 1080, 1451}},  // bars of 150 pixels above and below
        {1536, 2048, {85, 213, 1366, 1835}},  // bars of 85 pixels left and right
    };
    JNIEnv* env = jnitest::envOf(vm_);
    jclass placement = env->FindClass("com/kestwick/pomerel/ViewPlacement");
    jmethodID pixels = env->GetStaticMethodID(placement, "pixels", "(FFFFII)[I");
    jmethodID scale = env->GetStaticMethodID(placement, "scale", "(II)F");
    for (const PlacementCase& c : cases) {
        auto place = static_cast<jintArray>(
            env->CallStaticObjectMethod(placement, pixels, 0.0f, 0.0f, 640.0f, 860.0f, c.screenWidth, c.screenHeight));
        ASSERT_FALSE(jnitest::threw(env));
        std::vector<int> got(4);
        env->GetIntArrayRegion(place, 0, 4, reinterpret_cast<jint*>(got.data()));
        env->DeleteLocalRef(place);
        // The expected sizes are differences of rounded edges: at 1536x2048 the left edge 85.33
        // becomes 85 and the right edge 1450.67 becomes 1451, so the width is 1366 although
        // 1365.33 alone would round to 1365.
        EXPECT_EQ(got, c.page) << c.screenWidth << "x" << c.screenHeight;

        // The same scale the game hands the ad networks for that screen.
        engine::Stage stage({640, 960});
        stage.setOutputSize({static_cast<float>(c.screenWidth), static_cast<float>(c.screenHeight)});
        const float javaScale = env->CallStaticFloatMethod(placement, scale, c.screenWidth, c.screenHeight);
        ASSERT_FALSE(jnitest::threw(env));
        EXPECT_FLOAT_EQ(javaScale, stage.viewScale().x);
    }
    env->DeleteLocalRef(placement);
}

TEST_F(JavaHostTest, OnlyWebAddressesAreOpened) {
    JNIEnv* env = jnitest::envOf(vm_);
    jclass address = env->FindClass("com/kestwick/pomerel/WebAddress");
    jmethodID isWeb = env->GetStaticMethodID(address, "isWeb", "(Ljava/lang/String;)Z");
    // The scheme is matched without regard to case, and a host must follow it, so an empty one
    // fails even with a path behind it. Blanks and line breaks are refused too.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.kestwick.pomerel", true},
        {"HTTP://example.com", true},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com/", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
    };
    for (const auto& [text, web] : cases) {
        jstring candidate = env->NewStringUTF(text);
        const bool opened = env->CallStaticBooleanMethod(address, isWeb, candidate) == JNI_TRUE;
        ASSERT_FALSE(jnitest::threw(env));
        EXPECT_EQ(opened, web) << text;
        env->DeleteLocalRef(candidate);
    }
    env->DeleteLocalRef(address);
}

}  // namespace

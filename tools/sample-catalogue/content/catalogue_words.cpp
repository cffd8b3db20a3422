/*
 * Supplies the word lists and sentence templates from which catalogue text such as titles, plots,
 * names and biographies can be put together. Each function hands out a read-only reference to its
 * own list, which is built on the first call and lives until the program ends; no state is shared
 * between them and they can be called in any order. Nothing is joined or filled in here: the %s
 * and {name}-style markers are left in the text for the caller to replace. The order of entries
 * matters to a caller that picks by position, since an insertion or removal shifts what follows.
 */
#include "catalogue_words.h"

namespace sample::words {

// Nouns carry no English article, because some modifier patterns bring their own: "Promise" in
// "The Last %s" gives "The Last Promise", where "The Promise" would double it.
const std::vector<Pair> &titleNouns()
{
    // A function-local static is initialised once, even if several threads make the first call
    // together. It is also ready for callers that run during the start-up of other globals, which
    // a namespace-scope vector would not guarantee.
    static const std::vector<Pair> list = {
        {"Ký Ức", "Memories"},      {"Lời Hứa", "Promise"},     {"Bóng Tối", "Shadow"},
        {"Giấc Mơ", "Dream"},       {"Thành Phố", "City"},      {"Người Lạ", "Stranger"},
        {"Bí Mật", "Secret"},       {"Con Đường", "Road"},      {"Ánh Trăng", "Moonlight"},
        {"Cơn Bão", "Storm"},       {"Trái Tim", "Heart"},      {"Dòng Sông", "River"},
        {"Vết Thương", "Scar"},     {"Lá Thư", "Letter"},       {"Ngôi Nhà", "House"},
        {"Chuyến Tàu", "Train"},    {"Khúc Hát", "Song"},       {"Tiếng Gọi", "Call"},
        {"Hòn Đảo", "Island"},      {"Mật Danh", "Codename"},   {"Kẻ Săn Đêm", "Night Hunter"},
        {"Ngọn Lửa", "Flame"},      {"Đóa Hoa", "Flower"},      {"Vương Miện", "Crown"},
    };
    // The vector is const and never grows, so references and pointers to its entries stay valid
    // between calls.
    return list;
}

// The two halves combine differently. The Vietnamese half has no marker and reads as a suffix to
// the noun, while the English half holds exactly one %s where the noun goes, before or after the
// modifier. "Ký Ức" with "Mùa Hè" gives "Ký Ức Mùa Hè" and "Memories of Summer". A new entry needs
// its single %s, or the English title loses its noun.
const std::vector<Pair> &titleModifiers()
{
    static const std::vector<Pair> list = {
        {"Mùa Hè", "%s of Summer"},         {"Dưới Mưa", "%s in the Rain"},
        {"Cuối Cùng", "The Last %s"},       {"Không Tên", "Nameless %s"},
        {"Sài Gòn", "Saigon %s"},           {"Nửa Đêm", "Midnight %s"},
        {"Phương Bắc", "%s of the North"},  {"Đã Mất", "The Lost %s"},
        {"Bên Kia Sông", "%s Across the River"}, {"Màu Đỏ", "The Red %s"},
        {"Tuổi Mười Bảy", "%s at Seventeen"}, {"Thứ Hai", "The Second %s"},
        {"Im Lặng", "Silent %s"},           {"Hoàng Kim", "Golden %s"},
        {"Trên Mây", "%s Above the Clouds"}, {"Tháng Mười", "October %s"},
    };
    return list;
}

// Unlike the title nouns, the English halves include "The", since no pattern wraps them.
const std::vector<Pair> &shortSubjects()
{
    static const std::vector<Pair> list = {
        {"Tổng Tài", "The CEO"},         {"Thiên Kim", "The Heiress"},
        {"Chàng Rể", "The Son-in-Law"},  {"Cô Vợ", "The Wife"},
        {"Nữ Phụ", "The Side Character"}, {"Đại Tiểu Thư", "The Young Lady"},
        {"Thần Y", "The Divine Doctor"}, {"Chiến Thần", "The War God"},
    };
    return list;
}

// Both halves follow the subject after a space, with no marker: "Thần Y" and "Trở Về" make "Thần Y
// Trở Về", "The Divine Doctor Returns". The lower-case "in Disguise" relies on never coming first.
const std::vector<Pair> &shortPredicates()
{
    static const std::vector<Pair> list = {
        {"Trở Về", "Returns"},           {"Ẩn Danh", "in Disguise"},
        {"Báo Thù", "Takes Revenge"},    {"Trọng Sinh", "Reborn"},
        {"Giả Nghèo", "Plays Poor"},     {"Bị Bỏ Rơi", "Left Behind"},
        {"Lật Ngược Thế Cờ", "Turns the Tables"},
    };
    return list;
}

// The flag belongs to the name, not to its position: the first six names carry true and the last
// six false, so a new name has to take the value of the group it fits.
const std::vector<Hero> &heroes()
{
    static const std::vector<Hero> list = {
        {"Minh Anh", true},  {"Thu Hà", true},   {"Lan Chi", true},    {"Ngọc Diệp", true},
        {"Bảo Ngân", true},  {"Khánh Linh", true}, {"Quốc Huy", false}, {"Đức Minh", false},
        {"Hoàng Nam", false}, {"Tuấn Kiệt", false}, {"Gia Bảo", false}, {"Thành Long", false},
    };
    return list;
}

// Entries are lower case and have no leading "một", because templates place {job} mid-sentence and
// some already say "một {job}".
const std::vector<std::string> &jobs()
{
    static const std::vector<std::string> list = {
        "bác sĩ trẻ",        "phóng viên",      "cảnh sát hình sự", "giáo viên tiểu học",
        "đầu bếp",           "luật sư",         "sinh viên năm cuối", "nhân viên văn phòng",
        "họa sĩ",            "tay đua xe",      "kiến trúc sư",      "ca sĩ phòng trà",
    };
    return list;
}

// Common-noun places bring their own "một" and stay lower case, so a template must not open with
// {place} or put an article before it.
const std::vector<std::string> &places()
{
    static const std::vector<std::string> list = {
        "Hà Nội", "Sài Gòn", "Đà Lạt", "Huế", "một làng chài ven biển",
        "một thị trấn miền núi", "Seoul", "Thượng Hải", "Hội An", "Bangkok",
    };
    return list;
}

// Each opening uses {name}, {job} and {place}, in varying order, but only the second and fourth
// use {pron}. Replacement therefore has to go by marker name, not by position.
const std::vector<std::string> &openings()
{
    static const std::vector<std::string> list = {
        "Sau một biến cố bất ngờ, {name}, {job} ở {place}, buộc phải bắt đầu lại từ đầu.",
        "{name} là {job} sống lặng lẽ ở {place} cho đến ngày một người lạ gõ cửa nhà {pron}.",
        "Mười năm sau ngày rời {place}, {name} trở về với thân phận {job}.",
        "Trong một đêm mưa ở {place}, {name} — {job} — vô tình chứng kiến một chuyện làm thay đổi cả cuộc đời {pron}.",
        "Mang trong mình một lời hứa chưa trọn, {name} đến {place} và trở thành {job}.",
        "Tưởng như cuộc sống của một {job} ở {place} sẽ mãi bình yên, {name} không ngờ quá khứ lại tìm đến.",
    };
    return list;
}

// These never name the hero; four use {pron} and two have no marker, so they read properly only
// after a sentence that has introduced the name.
const std::vector<std::string> &middles()
{
    static const std::vector<std::string> list = {
        "Những bí mật bị chôn giấu suốt nhiều năm dần hé lộ, kéo theo cả những người thân yêu nhất.",
        "Giữa tình yêu và trách nhiệm, {pron} phải đưa ra lựa chọn khó khăn nhất của đời mình.",
        "Hành trình tìm lại sự thật đưa {pron} đối đầu với một thế lực nguy hiểm hơn tưởng tượng.",
        "Một mối tình tưởng đã ngủ yên bỗng sống dậy, mang theo cả niềm vui lẫn những tổn thương cũ.",
        "Cùng những người bạn mới, {pron} học cách tha thứ và sống thật với chính mình.",
        "Mỗi manh mối tìm được lại dẫn {pron} đến gần hơn một sự thật mà không ai muốn nghe.",
    };
    return list;
}

// Free of markers and about the film as a whole, so an ending fits whichever hero, job or place
// came before.
const std::vector<std::string> &endings()
{
    static const std::vector<std::string> list = {
        "Phim là câu chuyện cảm động về gia đình, lòng tin và sự hy sinh.",
        "Tác phẩm gây chú ý với nhịp phim dồn dập và những cú lật bất ngờ.",
        "Phim được khen ngợi nhờ diễn xuất tự nhiên và bối cảnh đẹp như tranh.",
        "Một câu chuyện nhẹ nhàng, hài hước nhưng không kém phần sâu lắng.",
        "Âm nhạc da diết cùng hình ảnh tinh tế khiến bộ phim đọng lại rất lâu sau khi kết thúc.",
    };
    return list;
}

// Each entry is a complete plot that introduces {name} itself. The other markers are occasional:
// {pron} only in the first, {job} in the third, {place} in the fifth.
const std::vector<std::string> &shortPlots()
{
    static const std::vector<std::string> list = {
        "Bị gia đình chồng coi thường suốt ba năm, {name} lặng lẽ ký đơn ly hôn. Không ai ngờ {pron} chính là người thừa kế duy nhất của tập đoàn lớn nhất thành phố.",
        "Trọng sinh trở về đúng ngày bị hãm hại, {name} quyết tâm giành lại tất cả những gì đã mất và khiến kẻ phản bội phải trả giá.",
        "Che giấu thân phận để làm một {job} bình thường, {name} từng bước vạch trần âm mưu thâu tóm gia sản của người thân.",
        "Một cuộc hôn nhân hợp đồng kéo dài một trăm ngày, nhưng càng gần ngày hết hạn, {name} càng không nỡ rời đi.",
        "Bị đuổi khỏi nhà giữa đêm đông, {name} gặp lại ân nhân năm xưa — người nay đã là chủ tịch quyền lực nhất {place}.",
    };
    return list;
}

// List lengths differ per entry, with three to five cities and four to eight family or given
// names, so an index must be bounded by the list it is used on. The closing flag is true for the
// five entries whose names are customarily written family name first, as in "Nguyễn Minh Thư", and
// false for the others, as in "Daniel Hart". The slug can't be derived from the display name:
// "au-my" goes with "Mỹ".
const std::vector<Nationality> &nationalities()
{
    static const std::vector<Nationality> list = {
        {"viet-nam", "Việt Nam", {"Hà Nội", "TP. Hồ Chí Minh", "Huế", "Hải Phòng", "Cần Thơ"},
         {"Nguyễn", "Trần", "Lê", "Phạm", "Hoàng", "Vũ", "Đặng", "Bùi"},
         {"Minh Thư", "Quang Huy", "Thùy Dung", "Hải Đăng", "Bảo Anh", "Tuấn Anh", "Khả Ngân", "Anh Tú"}, true},
        {"han-quoc", "Hàn Quốc", {"Seoul", "Busan", "Incheon", "Daegu"},
         {"Kim", "Lee", "Park", "Choi", "Jung", "Han"},
         {"Ji-woo", "Min-jun", "Seo-yeon", "Do-hyun", "Ha-eun", "Jae-won"}, true},
        {"trung-quoc", "Trung Quốc", {"Bắc Kinh", "Thượng Hải", "Hàng Châu", "Thành Đô"},
         {"Lâm", "Triệu", "Dương", "Lưu", "Hứa", "Tôn"},
         {"Vũ Hân", "Tử Kỳ", "Nhất Phàm", "Mộng Dao", "Khải Văn", "Gia Di"}, true},
        {"nhat-ban", "Nhật Bản", {"Tokyo", "Osaka", "Kyoto", "Sapporo"},
         {"Sato", "Tanaka", "Yamamoto", "Kobayashi"},
         {"Yuki", "Haruto", "Aoi", "Ren", "Mio", "Sora"}, true},
        {"thai-lan", "Thái Lan", {"Bangkok", "Chiang Mai", "Phuket"},
         {"Srisuk", "Wongsa", "Chaiyaporn", "Thongdee"},
         {"Nattawut", "Pimchanok", "Thanapat", "Kanokwan", "Arthit", "Ploy"}, false},
        {"au-my", "Mỹ", {"Los Angeles", "New York", "Chicago", "Boston"},
         {"Hart", "Collins", "Reyes", "Brooks", "Carter"},
         {"Daniel", "Olivia", "Marcus", "Hannah", "Ethan", "Grace"}, false},
        {"dai-loan", "Đài Loan", {"Đài Bắc", "Cao Hùng", "Đài Trung"},
         {"Trương", "Quách", "Thái", "Châu"},
         {"Bách Hạo", "Y Thần", "Thiệu Huy", "Hiểu Lâm"}, true},
        {"an-do", "Ấn Độ", {"Mumbai", "Delhi", "Kolkata"},
         {"Mehta", "Kapoor", "Sharma", "Rao"},
         {"Arjun", "Priya", "Rohan", "Ananya"}, false},
    };
    return list;
}

// The sentences leave out their subject and hold no markers, so they suit a person of either
// gender and need no replacement step.
const std::vector<std::string> &bioSentences()
{
    static const std::vector<std::string> list = {
        "Được khán giả nhớ đến qua nhiều vai diễn giàu cảm xúc.",
        "Tên tuổi gắn liền với những tác phẩm đề tài gia đình và xã hội.",
        "Từng giành nhiều giải thưởng tại các liên hoan phim trong và ngoài nước.",
        "Bắt đầu sự nghiệp từ sân khấu kịch trước khi chuyển sang màn ảnh.",
        "Nổi tiếng với phong cách làm việc kỹ lưỡng và nguồn năng lượng tích cực.",
    };
    return list;
}

} // namespace sample::words

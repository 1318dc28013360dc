// The figures and stated sequences of the Thai texts (texts/translations/init_texts_thai.cpp).
#include "tests/support/texts/language_checks_list.h"
#include "tests/support/texts/language_rules.h"

namespace
{

// A Thai text kept exactly as it is: the three the other languages are measured
// against, and labels that read oddly.
const t_kept_text k_kept_texts[] = {
    {g_txt_trim, "การตัดแต่ง", "10 characters in 30 bytes against the 4 of Trim"},
    {g_txt_as_it, "ตามที่มันเป็น", "according to what it is; the fullest buffer"},
    {g_txt_polygons_circles, "รูปหลายเหลี่ยมวงกลม", "the two words without a comma between them"},
    {g_txt_clear, "ชัดเจน", "clear as in obvious"},
    {g_txt_mirror, "กระจกเงา", "a looking-glass"},
    {g_txt_insert_piece, "ชิ้นส่วนแทรก", "an inserted piece, a noun"},
    {g_txt_use_it, "ใช้มัน", "use it, word for word"},
    {g_txt_waste_s_size, "ขนาดของเศษซาก", "debris for the waste"},
    {g_txt_updates, "อัพเดท", "the loan word in its informal spelling"},
    {g_txt_interface, "อินเตอร์เฟซ", "the loan word in its informal spelling"},
};

void kept_texts_unchanged(const t_shown_rows& rows, t_findings& findings)
{
    check_kept_texts(rows, k_kept_texts, findings);
}

} // namespace

t_language_checks thai_checks()
{
    t_language_checks checks;
    checks.profile.on = true;
    // Thai script, and in ASCII the space, digits, the letters of "DXF" and three marks.
    checks.profile.letters = letters({{0x0E01, 0x0E5B}}, " 0123456789DXF!?:");
    checks.profile.equal_to_english = {};
    // The tightest fits of the eighteen languages of the set, met exactly.
    checks.profile.sizes = {
        {g_txt_trim, 31},
        {g_txt_as_it, 40},
        {g_txt_polygons_circles, 58},
        {g_txt_cannot_connect_internet_please, 216},
        {g_txt_not_all_pieces_have, 526},
    };
    checks.profile.fullest = {g_txt_as_it, 40};
    checks.profile.longest = {g_txt_not_all_pieces_have, 526};
    checks.profile.more = kept_texts_unchanged;
    checks.sequences = {
        {"start-up in Thai: Reused and the newest stay English",
         {"English", "Thai"},
         {reads(g_txt_reused, "Reused"), reads(g_txt_fit, "Fit"), reads(g_txt_shape, "รูปร่าง"),
          holds_every_row_of("Thai")}},
    };
    return checks;
}

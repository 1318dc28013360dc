/*
 * Checks the technical parameters record from three sides: whole files written and read back, the
 * section reader on in-memory elements, and the record's own resets and rounding. Most reading
 * tests depend on distinct_parameters, whose values differ from both the defaults and the
 * if-missing values, so a lost, swapped or untouched field can be recognised by its number. File
 * tests write to a scratch folder, read the result into another record and compare the two with
 * expect_same_stored_fields. The reader cases then fix what happens to missing, empty, non-numeric
 * and out-of-range values, and to the flat layout with its older names.
 */
#include "project/files/technical_file.h"
#include "project/settings/technical_parameters.h"

#include "project/settings_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// The whole part comes last: mixed(3, 16, 4) is 4 3/16.
t_measure mixed(int64_t numerator, int64_t denominator, double whole)
{
    return t_measure(numerator, denominator, whole);
}

// Goes through the assignment from double instead of the three-part constructor, so the test
// record also carries measures given as a plain decimal, such as 120.5.
t_measure decimal(double value)
{
    t_measure m;
    m = value;
    return m;
}

// Every stored field of the record, with a value that differs from both its
// default and its if-missing value, fractions included.
t_technical_parameters distinct_parameters()
{
    // A new stored field needs a value here and a row in expect_same_stored_fields. Left at its
    // default, it would pass the round trip even if the writer or the reader skipped it. Several
    // reader tests quote numbers from this record, such as 3.2, 2440 and 44, so a change here has
    // to be carried over to them.
    t_technical_parameters p;
    p.price_per_what = k_price_per_quantity;
    p.round_to_fractional_index = 4;

    t_parameters_1d& l = p.linear;
    // Has to lie between 1 and 200, the range the reader forces the bar level into; 201 would come
    // back as 200 and break the round trip.
    l.optimization_level = 57;
    l.cutter_thickness = mixed(3, 16, 4);
    l.use_the_same_cutter_thickness_for_all_materials = 0;
    l.max_pieces_per_bar = 9;
    l.minimal_useful_size = decimal(120.5);
    l.waste_less_equal_to = mixed(1, 2, 7);
    l.waste_greater_equal_to = decimal(33.125);
    l.precision = 0.0025;
    l.subtract_band_thickness_from_part_size = 1;
    l.add_grinding_thickness_to_part_size = 1;
    l.force_waste_to_fractional = 0;
    l.optimization_type = 2;
    // A negative seed makes the round trip cover the sign as well.
    l.random_seed = -8;
    l.ox_rotation_allowed = 0;
    l.oy_rotation_allowed = 0;
    l.oz_rotation_allowed = 0;
    l.use_global_rotation_for_all_materials = 1;
    l.num_threads = 6;

    t_parameters_2d& r = p.rectangular;
    r.cutter_thickness = decimal(3.2);
    r.use_the_same_cutter_thickness_for_all_materials = 0;
    r.minimal_break_width = mixed(5, 8, 1);
    r.minimal_break_length_2d = decimal(15.75);
    // Has to lie between 1 and 100, because the reader clamps this level and the nesting one to
    // that range. It also differs from the 57 and 12 of the other two sub-records, so a level read
    // into the wrong one is noticed.
    r.optimization_level = 44;
    r.cut_all_strips_first = 1;
    r.first_direction_multi_stages = k_first_direction_vertical;
    r.size_tolerance = decimal(0.5);
    r.maximal_cut_length = decimal(2440.0);
    r.minimal_useful_size = mixed(1, 4, 12);
    // Has to be at least 1, since 0 and negative counts are read back as 1. The value 4 also
    // stands apart from the if-missing value 3.
    r.number_of_stages = 4;
    r.only_pieces_of_the_same_size_in_a_strip = 1;
    r.single_piece_strips = 1;
    r.waste_type = k_waste_at_the_end_of_the_sheet;
    r.precision = 0.000125;
    r.num_threads = 3;
    r.which_optimization_engine = 2;
    // Neither the default 3 nor the if-missing value 1.
    r.max_digits_after_comma = 5;
    r.force_waste_to_fractional = 0;
    r.subtract_band_thickness_from_part_size = 1;
    r.add_grinding_thickness_to_part_size = 1;
    r.edge_band_tollerance = decimal(0.25);
    r.trim_everything_from_beginning = 1;
    r.random_seed = 31;

    TNestingParameters& n = p.true_shape;
    n.optimization_level = 12;
    n.precision = 0.0005;
    n.cutter_diameter = 2.5;
    n.rotation_center = 2;
    n.resolution = 0.75;
    n.starting_corner = 3;
    n.starting_direction = 1;
    n.cutter_type = 1;
    n.random_seed = 99;
    n.allow_part_in_part = 0;
    n.num_threads = 5;

    p.dxf.allow_mix_layers = 0;
    p.dxf.linking_distance = 0.125;
    return p;
}

// Pairs a pointer to member with the label printed on failure, so that one loop can compare many
// fields of a record. The member type T is part of the pair's type, which is why int32_t, uint8_t,
// int8_t and double fields need separate arrays.
template <class R, class T> struct t_field
{
    const char* name;
    T R::*member;
};

// All three template arguments are deduced from the call, and a row whose member has another type
// does not compile. EXPECT_EQ lets the loop go on, so one run names every field that differs.
// Doubles are compared exactly: a precision of 0.000125 has to survive the way through text
// without any loss.
template <class R, class T, size_t N>
void expect_fields_equal(const R& got, const R& want, const t_field<R, T> (&fields)[N])
{
    for (const auto& f : fields)
        EXPECT_EQ(got.*f.member, want.*f.member) << f.name;
}

// Compares the three parts instead of the combined value, so the form of a measure has to survive
// too. If 1 5/8 came back as a whole part of 1.625 with no fraction, it would be the same size and
// still fail here.
template <class R, size_t N>
void expect_measures_equal(const R& got, const R& want, const t_field<R, t_measure> (&fields)[N])
{
    for (const auto& f : fields)
    {
        EXPECT_EQ((got.*f.member).whole, (want.*f.member).whole) << f.name;
        EXPECT_EQ((got.*f.member).numerator, (want.*f.member).numerator) << f.name;
        EXPECT_EQ((got.*f.member).denominator, (want.*f.member).denominator) << f.name;
    }
}

// Field by field, every stored field of the record.
void expect_same_stored_fields(const t_technical_parameters& got, const t_technical_parameters& want)
{
    using L = t_parameters_1d;
    using R = t_parameters_2d;
    using N = TNestingParameters;
    EXPECT_EQ(got.price_per_what, want.price_per_what);
    EXPECT_EQ(got.round_to_fractional_index, want.round_to_fractional_index);

    // The rows are grouped by member type, not by meaning. The linear reserved_flag has no row
    // because it is not stored; the round-trip test looks at it separately.
    const t_field<L, int32_t> l_ints[] = {{"linear optimization_level", &L::optimization_level},
                                          {"linear max_pieces_per_bar", &L::max_pieces_per_bar},
                                          {"linear optimization_type", &L::optimization_type},
                                          {"linear random_seed", &L::random_seed},
                                          {"linear num_threads", &L::num_threads}};
    const t_field<L, uint8_t> l_flags[] = {
        {"linear same cutter", &L::use_the_same_cutter_thickness_for_all_materials},
        {"linear subtract band", &L::subtract_band_thickness_from_part_size},
        {"linear add grinding", &L::add_grinding_thickness_to_part_size},
        {"linear force waste", &L::force_waste_to_fractional},
        {"linear ox", &L::ox_rotation_allowed},
        {"linear oy", &L::oy_rotation_allowed},
        {"linear oz", &L::oz_rotation_allowed},
        {"linear global rotation", &L::use_global_rotation_for_all_materials}};
    const t_field<L, double> l_reals[] = {{"linear precision", &L::precision}};
    const t_field<L, t_measure> l_measures[] = {
        {"linear cutter_thickness", &L::cutter_thickness},
        {"linear minimal_useful_size", &L::minimal_useful_size},
        {"linear waste_less_equal_to", &L::waste_less_equal_to},
        {"linear waste_greater_equal_to", &L::waste_greater_equal_to}};
    expect_fields_equal(got.linear, want.linear, l_ints);
    expect_fields_equal(got.linear, want.linear, l_flags);
    expect_fields_equal(got.linear, want.linear, l_reals);
    expect_measures_equal(got.linear, want.linear, l_measures);

    const t_field<R, int32_t> r_ints[] = {{"optimization_level", &R::optimization_level},
                                          {"number_of_stages", &R::number_of_stages},
                                          {"num_threads", &R::num_threads},
                                          {"which_optimization_engine", &R::which_optimization_engine},
                                          {"max_digits_after_comma", &R::max_digits_after_comma},
                                          {"random_seed", &R::random_seed}};
    const t_field<R, uint8_t> r_flags[] = {
        {"same cutter", &R::use_the_same_cutter_thickness_for_all_materials},
        {"cut_all_strips_first", &R::cut_all_strips_first},
        {"same size in a strip", &R::only_pieces_of_the_same_size_in_a_strip},
        {"single_piece_strips", &R::single_piece_strips},
        {"force waste", &R::force_waste_to_fractional},
        {"subtract band", &R::subtract_band_thickness_from_part_size},
        {"add grinding", &R::add_grinding_thickness_to_part_size},
        {"trim everything", &R::trim_everything_from_beginning}};
    // These one-byte codes cannot join the int32_t rows above, as an array has a single member
    // type.
    const t_field<R, int8_t> r_codes[] = {{"first_direction_multi_stages", &R::first_direction_multi_stages},
                                          {"waste_type", &R::waste_type}};
    const t_field<R, double> r_reals[] = {{"precision", &R::precision}};
    const t_field<R, t_measure> r_measures[] = {{"cutter_thickness", &R::cutter_thickness},
                                                {"minimal_break_width", &R::minimal_break_width},
                                                {"minimal_break_length_2d", &R::minimal_break_length_2d},
                                                {"size_tolerance", &R::size_tolerance},
                                                {"maximal_cut_length", &R::maximal_cut_length},
                                                {"minimal_useful_size", &R::minimal_useful_size},
                                                {"edge_band_tollerance", &R::edge_band_tollerance}};
    expect_fields_equal(got.rectangular, want.rectangular, r_ints);
    expect_fields_equal(got.rectangular, want.rectangular, r_flags);
    expect_fields_equal(got.rectangular, want.rectangular, r_codes);
    expect_fields_equal(got.rectangular, want.rectangular, r_reals);
    expect_measures_equal(got.rectangular, want.rectangular, r_measures);

    const t_field<N, int32_t> n_ints[] = {{"nesting optimization_level", &N::optimization_level},
                                          {"nesting random_seed", &N::random_seed},
                                          {"nesting num_threads", &N::num_threads}};
    const t_field<N, int8_t> n_codes[] = {{"rotation_center", &N::rotation_center},
                                          {"starting_corner", &N::starting_corner},
                                          {"starting_direction", &N::starting_direction},
                                          {"cutter_type", &N::cutter_type}};
    const t_field<N, double> n_reals[] = {{"nesting precision", &N::precision},
                                          {"cutter_diameter", &N::cutter_diameter},
                                          {"resolution", &N::resolution}};
    expect_fields_equal(got.true_shape, want.true_shape, n_ints);
    expect_fields_equal(got.true_shape, want.true_shape, n_codes);
    expect_fields_equal(got.true_shape, want.true_shape, n_reals);
    EXPECT_EQ(got.true_shape.allow_part_in_part, want.true_shape.allow_part_in_part);

    EXPECT_EQ(got.dxf.allow_mix_layers, want.dxf.allow_mix_layers);
    EXPECT_EQ(got.dxf.linking_distance, want.dxf.linking_distance);
}

TEST(TechnicalFile, DefaultRecordIsWrittenExactlyAsTheExpectedFile)
{
    t_scratch_folder folder;
    const std::string path = folder.path("technical.xml");
    ASSERT_TRUE(write_technical_file(t_technical_parameters(), path.c_str()));
    const std::string expected = file_bytes(TEST_DATA_DIR "/project/default_technical.xml");
    // Without this check, an empty expected text would match an empty output file and the test
    // would pass with nothing compared.
    ASSERT_FALSE(expected.empty());
    // Comparing bytes also fixes element order, indentation, line ends and number format, so a
    // change to any of these in the writer needs the expected file changed with it.
    EXPECT_EQ(file_bytes(path), expected);
}

TEST(TechnicalFile, EveryStoredFieldComesBackTheBarSettingsIncluded)
{
    t_scratch_folder folder;
    const std::string path = folder.path("technical.xml");
    t_technical_parameters written = distinct_parameters();
    // Set to 1 before writing so that a writer and reader that did store the flag would bring back
    // a 1, which the check for 0 further down would catch.
    written.linear.reserved_flag = 1;
    ASSERT_TRUE(write_technical_file(written, path.c_str()));

    // Starts from the defaults, so a distinct value found in it after the read can only have come
    // from the file.
    t_technical_parameters read;
    ASSERT_TRUE(read_technical_file(read, path.c_str()));
    written.linear.reserved_flag = 0;
    expect_same_stored_fields(read, written);
    EXPECT_EQ(read.linear.reserved_flag, 0) << "the unstored bar flag keeps its default";
    EXPECT_EQ(read.linear.optimization_level, 57) << "a restart keeps the bar engine's level";
}

TEST(TechnicalFile, FileWithoutBarSectionReadsItsIfMissingValues)
{
    t_scratch_folder folder;
    const std::string path = folder.path("technical.xml");
    t_technical_parameters written = distinct_parameters();
    // The first false leaves out the linear element. The parsed file is checked for that before
    // the reader runs, because with the element present the values below would come from it and
    // not from the fallbacks.
    ASSERT_TRUE(write_technical_file(written, path.c_str(), false, true, true));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_FALSE(doc.child("data").child("technical_parameters").child("linear"));

    t_technical_parameters read;
    ASSERT_TRUE(read_technical_file(read, path.c_str()));
    EXPECT_EQ(read.linear.optimization_level, 1) << "not the default 100";
    EXPECT_DOUBLE_EQ(read.linear.precision, 0.001);
    // Without a linear element the reader can still take bar values from the section itself, as
    // the flat-section case below shows. The 31 written for the rectangular seed sits one level
    // deeper, inside its own element, so it is not picked up and the bar seed falls back to 0.
    EXPECT_EQ(read.linear.random_seed, 0) << "the rectangular sub-record's keys are not the section's";
    EXPECT_EQ(read.rectangular.optimization_level, 44);
}

TEST(TechnicalFile, RefusedFilesLeaveTheRecordUntouched)
{
    t_scratch_folder folder;
    const std::string path = folder.path("technical.xml");
    struct Case
    {
        const char* why;
        const char* text;
    };
    // The first two texts contain a price_per_what value, so a reader that filled the record
    // before checking the whole document and its root would give itself away. The last two are
    // well formed but lack the section; there, filling in if-missing values instead of refusing
    // would change nearly the whole record.
    const std::vector<Case> cases = {
        {"malformed XML", "<data><technical_parameters><price_per_what>1</price_per_what>"},
        {"a root other than data", "<settings><technical_parameters><price_per_what>1</price_per_what></"
                                   "technical_parameters></settings>"},
        {"an empty data element", "<data/>"},
        {"data without the section", "<data><interface_settings/></data>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(write_bytes(path, c.text));
        // A fresh record for each case keeps a change made by one text from showing up as a
        // failure of the next.
        t_technical_parameters p = distinct_parameters();
        EXPECT_FALSE(read_technical_file(p, path.c_str()));
        expect_same_stored_fields(p, distinct_parameters());
    }
    t_technical_parameters p;
    // A path with no file behind it is reported through the same false result as a refused file.
    EXPECT_FALSE(read_technical_file(p, folder.path("none.xml").c_str()));
}

TEST(TechnicalParameters, ConstructorGivesTheDefaultColumn)
{
    t_technical_parameters p;
    EXPECT_EQ(p.price_per_what, 0);
    EXPECT_EQ(p.round_to_fractional_index, 3);
    EXPECT_EQ(p.linear.optimization_level, 100);
    EXPECT_EQ(p.rectangular.optimization_level, 100);
    // A new record therefore does not keep this value through a file: a stored 0 is read as 1, and
    // a missing element as 3.
    EXPECT_EQ(p.rectangular.number_of_stages, 0) << "0 in a new record, 3 from a file without it";
    EXPECT_EQ(p.rectangular.maximal_cut_length.to_double(), 7000.0);
    EXPECT_EQ(p.rectangular.max_digits_after_comma, 3);
    EXPECT_EQ(p.dxf.allow_mix_layers, 1);
    EXPECT_DOUBLE_EQ(p.dxf.linking_distance, 0.01);

    // Moves every group away from its defaults first, since resetting a new record would prove
    // nothing. The sub-record resets run before reset_general so that the check between them can
    // show that they leave the general values alone.
    p = distinct_parameters();
    p.linear.reset();
    p.rectangular.reset();
    EXPECT_EQ(p.price_per_what, k_price_per_quantity) << "the sub-record resets keep the general values";
    p.reset_general();
    EXPECT_EQ(p.price_per_what, 0);
    EXPECT_EQ(p.round_to_fractional_index, 3);
}

// The section reader on in-memory elements.
struct SectionCase
{
    const char* why;
    const char* xml;
    // Receives the record after the read and holds the case's own expectations, so each row can
    // look at different fields.
    std::function<void(const t_technical_parameters&)> check;
};

TEST(TechnicalParameters, SectionReaderValueRules)
{
    // Every case reads into a copy of distinct_parameters, not into a new record. An expected 3.2,
    // 2440 or 12 therefore means the reader left the field alone, while a 0, 1 or 7000 that the
    // element does not hold was put there by the reader.
    const std::vector<SectionCase> cases = {
        {"stages 0 read as a single stage",
         "<t><rectangular><number_of_stages>0</number_of_stages></rectangular></t>",
         [](const t_technical_parameters& p) { EXPECT_EQ(p.rectangular.number_of_stages, 1); }},
        {"stages 1 stay a single stage",
         "<t><rectangular><number_of_stages>1</number_of_stages></rectangular></t>",
         [](const t_technical_parameters& p) { EXPECT_EQ(p.rectangular.number_of_stages, 1); }},
        {"negative stages read as a single stage",
         "<t><rectangular><number_of_stages>-4</number_of_stages></rectangular></t>",
         [](const t_technical_parameters& p) { EXPECT_EQ(p.rectangular.number_of_stages, 1); }},
        {"missing stages read 3, missing level 1 and digits 1", "<t><rectangular/></t>",
         [](const t_technical_parameters& p)
         {
             // The rectangular element is present but empty, so each field takes its if-missing
             // value. For stages, level and digits these are 3, 1 and 1, against 0, 100 and 3 in a
             // new record; for the cut length both are 7000, which replaces the 2440 set
             // beforehand.
             EXPECT_EQ(p.rectangular.number_of_stages, 3);
             EXPECT_EQ(p.rectangular.optimization_level, 1);
             EXPECT_EQ(p.rectangular.max_digits_after_comma, 1);
             EXPECT_EQ(p.rectangular.maximal_cut_length.to_double(), 7000.0);
         }},
        {"codes take the first character",
         "<t><rectangular><waste_type>1x</waste_type>"
         "<first_direction_multi_stages>12</first_direction_multi_stages>"
         "</rectangular></t>",
         [](const t_technical_parameters& p)
         {
             // Only one character counts: 1x gives 1 and does not fall to 0 because of the letter,
             // and 12 gives 1, not 12.
             EXPECT_EQ(p.rectangular.waste_type, 1);
             EXPECT_EQ(p.rectangular.first_direction_multi_stages, 1);
         }},
        {"an empty code reads 0", "<t><rectangular><waste_type></waste_type></rectangular></t>",
         [](const t_technical_parameters& p) { EXPECT_EQ(p.rectangular.waste_type, 0); }},
        {"an empty measure keeps its value",
         "<t><rectangular><cutter_thickness/><maximal_cut_length> </maximal_cut_length></rectangular></t>",
         [](const t_technical_parameters& p)
         {
             // Present but blank is not the same as missing. Here 3.2 and 2440 stay as they were,
             // whereas the next case, with no cutter_thickness element at all, reads 0.
             EXPECT_EQ(p.rectangular.cutter_thickness.to_double(), 3.2);
             EXPECT_EQ(p.rectangular.maximal_cut_length.to_double(), 2440.0);
         }},
        {"a missing measure takes its if-missing value", "<t><rectangular/></t>",
         [](const t_technical_parameters& p) { EXPECT_EQ(p.rectangular.cutter_thickness.to_double(), 0.0); }},
        {"a flat section fills both sub-records from the older names",
         "<t><cutter_thickness_2d>4 1/2</cutter_thickness_2d><cutter_thickness_1d>2.5</cutter_thickness_1d>"
         "<minimal_useful_size_2d>100</minimal_useful_size_2d><waste_less_equal_to_1d>3</"
         "waste_less_equal_to_1d>"
         "<random_seed>6</random_seed></t>",
         [](const t_technical_parameters& p)
         {
             // The older names carry a 1d or 2d suffix that sends each value to its sub-record.
             // The text 4 1/2 is parsed as a whole part and a fraction, giving 4.5. The seed has
             // no suffix, so its single 6 goes to both sub-records.
             EXPECT_EQ(p.rectangular.cutter_thickness.to_double(), 4.5);
             EXPECT_EQ(p.linear.cutter_thickness.to_double(), 2.5);
             EXPECT_EQ(p.rectangular.minimal_useful_size.to_double(), 100.0);
             EXPECT_EQ(p.linear.waste_less_equal_to.to_double(), 3.0);
             EXPECT_EQ(p.rectangular.random_seed, 6);
             EXPECT_EQ(p.linear.random_seed, 6);
         }},
        {"the current name wins over the older one",
         "<t><linear><cutter_thickness>1</cutter_thickness><cutter_thickness_1d>9</cutter_thickness_1d></"
         "linear></t>",
         [](const t_technical_parameters& p) { EXPECT_EQ(p.linear.cutter_thickness.to_double(), 1.0); }},
        {"without true_shape and dxf their records keep their values", "<t/>",
         [](const t_technical_parameters& p)
         {
             // The first four numbers are those of distinct_parameters, untouched because their
             // elements are absent. The two general values behave differently: they belong to the
             // section itself, so an empty section replaces them with 0 and 3.
             EXPECT_EQ(p.true_shape.optimization_level, 12);
             EXPECT_DOUBLE_EQ(p.true_shape.resolution, 0.75);
             EXPECT_EQ(p.dxf.allow_mix_layers, 0);
             EXPECT_DOUBLE_EQ(p.dxf.linking_distance, 0.125);
             EXPECT_EQ(p.price_per_what, 0);
             EXPECT_EQ(p.round_to_fractional_index, 3);
         }},
        {"an empty dxf element reads its if-missing values", "<t><dxf/></t>",
         [](const t_technical_parameters& p)
         {
             // The element's mere presence makes the difference: the record held 0 and 0.125,
             // which stay when dxf is absent but give way to 1 and 0.01 when it is there and
             // empty.
             EXPECT_EQ(p.dxf.allow_mix_layers, 1);
             EXPECT_DOUBLE_EQ(p.dxf.linking_distance, 0.01);
         }},
        {"allow_mix_layers 0 reads false", "<t><dxf><allow_mix_layers>0</allow_mix_layers></dxf></t>",
         [](const t_technical_parameters& p) { EXPECT_EQ(p.dxf.allow_mix_layers, 0); }},
        {"non-numeric text reads 0, a level that the bar range then lifts to 1",
         "<t><linear><optimization_level>many</optimization_level>"
         "<max_pieces_per_bar>many</max_pieces_per_bar></linear></t>",
         [](const t_technical_parameters& p)
         {
             // Both texts parse to 0. The piece count has no lower limit that would change it,
             // while the level goes through its range and ends up as 1.
             EXPECT_EQ(p.linear.max_pieces_per_bar, 0);
             EXPECT_EQ(p.linear.optimization_level, 1);
         }},
        {"a level of 2147483647 once overflowed the nesting engine's population: read as the dialog's top",
         "<t><rectangular><optimization_level>2147483647</optimization_level></rectangular>"
         "<true_shape><optimization_level>2147483647</optimization_level></true_shape></t>",
         [](const t_technical_parameters& p)
         {
             // These two levels stop at 100, unlike the bar level, which may go up to 200.
             EXPECT_EQ(p.rectangular.optimization_level, 100);
             EXPECT_EQ(p.true_shape.optimization_level, 100);
         }},
        {"levels below the dialog's range read as its lowest",
         "<t><rectangular><optimization_level>-3</optimization_level></rectangular>"
         "<true_shape><optimization_level>0</optimization_level></true_shape></t>",
         [](const t_technical_parameters& p)
         {
             EXPECT_EQ(p.rectangular.optimization_level, 1);
             EXPECT_EQ(p.true_shape.optimization_level, 1);
         }},
    };
    for (const SectionCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_technical_parameters p = distinct_parameters();
        pugi::xml_document doc;
        // A false result is recorded without ending the test, so the case's own expectations still
        // run and the remaining cases follow.
        EXPECT_TRUE(p.read_xml(parse_element(doc, c.xml)));
        c.check(p);
    }
}

// The bar level was read unclamped: 0 or below was then dropped by the
// engine's setter, which kept the level of the session's previous run.
TEST(TechnicalParameters, TheBarLevelIsReadIntoTheBarEnginesRange)
{
    struct Case
    {
        const char* why;
        const char* text;
        int32_t level;
    };
    // The rows stand on both sides of each limit: 0 and 1 at the bottom, 200 and 201 at the top.
    // The 150 shows where the bar level parts from the rectangular and nesting levels, which would
    // be cut to 100. None of the expected levels is 57, the number already in the record, so a
    // read that did nothing would fail every row.
    const Case cases[] = {
        {"below 1 reads as 1", "-5", 1},
        {"0 reads as 1", "0", 1},
        {"1 stays", "1", 1},
        {"above the dialog's 100 stays as stored files have it", "150", 150},
        {"the engine's top stays", "200", 200},
        {"above the engine's top reads as 200", "201", 200},
        {"the largest integer reads as 200", "2147483647", 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        const std::string linear =
            std::string("<linear><optimization_level>") + c.text + "</optimization_level></linear>";
        t_technical_parameters p = distinct_parameters();
        pugi::xml_document doc;
        // The joined string is a temporary that lives until the end of this full expression, so
        // its text still exists while read_xml runs.
        EXPECT_TRUE(p.read_xml(parse_element(doc, ("<t>" + linear + "</t>").c_str())));
        EXPECT_EQ(c.level, p.linear.optimization_level) << "section";

        // The flat layout of older files holds the level in the section itself.
        t_technical_parameters flat = distinct_parameters();
        // A separate document keeps the flat element apart from the nested one parsed above.
        pugi::xml_document flat_doc;
        const std::string flat_xml =
            std::string("<t><optimization_level>") + c.text + "</optimization_level></t>";
        EXPECT_TRUE(flat.read_xml(parse_element(flat_doc, flat_xml.c_str())));
        EXPECT_EQ(c.level, flat.linear.optimization_level) << "flat section";
    }
}

TEST(TechnicalParameters, RoundToFractionRoundsEveryListedMeasure)
{
    t_technical_parameters p;
    p.round_to_fractional_index = 3; // sixteenths
    // Rounding goes up to the next sixteenth, not to the nearest: 1/3 is 5.33 sixteenths and
    // becomes 6, and the 1/5 below is 3.2 sixteenths and becomes 4. The whole part stays as it is.
    p.linear.cutter_thickness = mixed(1, 3, 2);
    p.linear.waste_greater_equal_to = mixed(1, 5, 1);
    // Half a sixteenth becomes a full one, so a small thickness does not vanish to 0. The 2/7
    // below is 4.57 sixteenths and becomes 5.
    p.rectangular.cutter_thickness = mixed(1, 32, 0);
    p.rectangular.edge_band_tollerance = mixed(2, 7, 0);
    EXPECT_TRUE(p.round_to_fraction());
    // Sixteenths are exact in binary floating point, so these sums can be compared without a
    // tolerance.
    EXPECT_EQ(p.linear.cutter_thickness.to_double(), 2.0 + 6.0 / 16.0);
    EXPECT_EQ(p.linear.waste_greater_equal_to.to_double(), 1.0 + 4.0 / 16.0) << "not only the first one";
    EXPECT_EQ(p.rectangular.cutter_thickness.to_double(), 1.0 / 16.0);
    EXPECT_EQ(p.rectangular.edge_band_tollerance.to_double(), 5.0 / 16.0);

    // No index is set here because a new record already has 3, the sixteenths used above.
    t_technical_parameters decimals;
    decimals.linear.cutter_thickness = mixed(1, 3, 0);
    // Only a linear measure needed rounding, so the result is false although the record did
    // change. A caller cannot take false to mean that every measure is as it was.
    EXPECT_FALSE(decimals.round_to_fraction()) << "the result is that of the rectangular measures";
    EXPECT_EQ(decimals.linear.cutter_thickness.to_double(), 6.0 / 16.0)
        << "the linear measures are rounded too";
}

} // namespace

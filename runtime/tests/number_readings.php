<?php
// The form processor reads every text of the table of number readings
// (number_readings.json, which the page's and the designer's readers are
// checked against too) to the number given, or to none.
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['fm_gen_funcs.inc']);

$table = json_decode((string)file_get_contents(__DIR__ . '/number_readings.json'), true);
check(is_array($table) && count($table['cases']) > 50, 'the table of cases is read');
foreach ($table['cases'] as [$culture, $text, $number]) {
    check_equal($number === null ? null : (float)$number, bvn_read_number($text, $culture),
                "$culture " . json_encode($text, JSON_UNESCAPED_UNICODE));
}
bvn_finish();

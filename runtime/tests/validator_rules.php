<?php
// Each server-side rule descriptor with a value that passes and one that
// fails; default messages; the page filter of the module hook.
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['fm_gen_funcs.inc', 'formvalidator.inc', 'DateObj.inc']);

$today = new DateTimeImmutable('today');
$yesterday = $today->modify('-1 day')->format('Y-m-d');
$tomorrow = $today->modify('+1 day')->format('Y-m-d');

// descriptor, value of "f", other values, passes
$cases = [
    ['required', 'x', [], true], ['required', '  ', [], false], ['required', [], [], false],
    ['alpha', 'Zoë', [], true], ['alpha', 'ab1', [], false], ['alpha', 'a b', [], false],
    ['alpha_s', 'a b', [], true], ['alpha_s', 'a-b', [], false],
    ['alnum', 'ab12', [], true], ['alnum', 'ab 12', [], false],
    ['alnum_s', 'ab 12', [], true], ['alnum_s', 'ab_12', [], false],
    ['numeric', '-12.5', [], true], ['numeric', '12a', [], false],
    ['email', 'a.b@example.com', [], true], ['email', 'a.b@', [], false],
    ['email', "a@example.com\r\nBcc: x@example.com", [], false],
    ['selmin=2', ['a', 'b'], [], true], ['selmin=2', ['a'], [], false], ['selmin=1', '', [], false],
    ['selmax=2', ['a', 'b'], [], true], ['selmax=2', ['a', 'b', 'c'], [], false],
    ['dontselectchk=no', ['yes'], [], true], ['dontselectchk=no', ['yes', 'no'], [], false],
    ['dontselectchk=', '', [], true], ['dontselectchk=', 'on', [], false],
    ['shouldselchk=agree', ['agree'], [], true], ['shouldselchk=agree', ['other'], [], false],
    ['maxlen=3', 'äöü', [], true], ['maxlen=3', 'abcd', [], false],
    ['minlen=3', 'abc', [], true], ['minlen=3', 'ab', [], false],
    ['greaterthan=2.50', '2.51', [], true], ['greaterthan=2.50', '2.5', [], false], ['greaterthan=2.50', 'x', [], false],
    ['lessthan=2.50', '2.49', [], true], ['lessthan=2.50', '3', [], false],
    ['eqelmnt=g', 'a@x.com', ['g' => 'a@x.com'], true], ['eqelmnt=g', 'a@x.com', ['g' => 'b@x.com'], false],
    ['neelmnt=g', 'a', ['g' => 'b'], true], ['neelmnt=g', 'a', ['g' => 'a'], false],
    ['ltelmnt=g', '9', ['g' => '10'], true], ['ltelmnt=g', '10', ['g' => '9'], false],
    ['leelmnt=g', '10', ['g' => '10'], true], ['leelmnt=g', '11', ['g' => '10'], false],
    ['gtelmnt=g', '11', ['g' => '10'], true], ['gtelmnt=g', '10', ['g' => '10'], false],
    ['geelmnt=g', '10', ['g' => '10'], true], ['geelmnt=g', '9', ['g' => '10'], false],
    ['selectradio=M', 'M', [], true], ['selectradio=M', 'F', [], false],
    ['dontselectradio=M', 'F', [], true], ['dontselectradio=M', 'M', [], false],
    ['selone', 'F', [], true], ['selone', '', [], false],
    ['dontselect=none', 'red', [], true], ['dontselect=none', 'none', [], false],
    ['regexp=/^a\/b$/', 'a/b', [], true], ['regexp=/^a\/b$/', 'ab', [], false],
    ['regexp=/^[$]{2}$/', '$$', [], true], ['regexp=/^\d+$/', '12x', [], false],
    // "$" ends the value, not a line before a final line feed.
    ['regexp=/^[0-9]{5}$/', '12345', [], true], ['regexp=/^[0-9]{5}$/', "12345\n", [], false],
    ['regexp=/^[0-9]{5}$/', "1\n12345", [], false], ['regexp=/^x$/', "x\r\n", [], false],
    ['alpha', "ab\n", [], false], ['alpha_s', "a b\n", [], false], ['alnum', "ab1\n", [], false],
    ['alnum_s', "ab 1\n", [], false],
    ['before_date=SameDay', $yesterday, [], true], ['before_date=SameDay', $tomorrow, [], false],
    ['after_date=SameDay', $tomorrow, [], true], ['after_date=SameDay', $today->format('Y-m-d'), [], false],
    ['before_date=FixedDate(2026-3-7)', '2026-03-06', [], true], ['before_date=FixedDate(2026-3-7)', '2026-03-07', [], false],
    ['after_date=Field(start)', '2026-05-02', ['start' => '2026-05-01'], true],
    ['after_date=Field(start)', '2026-04-30', ['start' => '2026-05-01'], false],
];
foreach ($cases as $i => [$descriptor, $value, $others, $passes]) {
    $validator = new FM_FormValidator();
    $validator->Init(new FakeProcessor());
    $validator->addValidation('f', $descriptor, 'msg');
    $errors = $validator->ValidateValues(array_merge(['f' => $value], $others));
    check_equal($passes ? [] : ['f' => 'msg'], $errors, "case $i: $descriptor with " . json_encode($value));
}

// Rules that check a value leave an empty field to the required rule.
foreach (['alpha', 'email', 'maxlen=3', 'minlen=3', 'greaterthan=1', 'regexp=/^a$/', 'eqelmnt=g',
          'before_date=SameDay', 'dontselect=x'] as $descriptor) {
    $validator = new FM_FormValidator();
    $validator->addValidation('f', $descriptor, 'msg');
    check_equal([], $validator->ValidateValues(['f' => '', 'g' => 'x']), "empty value passes $descriptor");
}

// Dates in the form's own format.
$processor = new FakeProcessor();
$processor->dateFormat = 'dd/MM/yyyy';
$validator = new FM_FormValidator();
$validator->Init($processor);
$validator->addValidation('d', 'before_date=FixedDate(2026-3-7)', 'm');
check_equal([], $validator->ValidateValues(['d' => '06/03/2026']), 'date in dd/MM/yyyy before the fixed date');
// A date that cannot be read in the form's format (or is no day) is told as
// such, not as too early or too late: one message, the owner's words first
// where the owner wrote some.
$unworded = new FM_FormValidator();
$unworded->Init($processor);
$unworded->addValidation('d', 'before_date=FixedDate(2026-3-7)', '');
foreach (['2026-03-06', '30/02/2026', 'morgen'] as $text) {
    check_equal(['d' => 'The date d cannot be read: please write it as dd/MM/yyyy'],
                $unworded->ValidateValues(['d' => $text]), "the date $text is not read");
    check_equal(['d' => 'm (The date d cannot be read: please write it as dd/MM/yyyy)'],
                $validator->ValidateValues(['d' => $text]), "the date $text is not read, in the owner's words");
}

// Numbers read as the form's culture writes them (a German form): ranges and
// comparisons of two fields; a point is no decimal sign there.
$german = new FakeProcessor();
$german->locale = 'de-DE';
$unreadable = 'This is not a number as this form writes numbers (for example 1.234,5)';
$numberCases = [
    ['greaterthan=1.50', '2,5', [], true], ['greaterthan=1.50', '12,50', [], true],
    ['lessthan=1000.00', '999,99', [], true], ['lessthan=1000.00', '1.000,5', [], false],
    ['greaterthan=1.50', '1,5', [], false], ['greaterthan=1.50', '12.5', [], false],
    ['greaterthan=1.50', '1.234', [], true], ['lessthan=1000.00', '1.234', [], false],
    ['ltelmnt=g', '9,5', ['g' => '10,25'], true], ['ltelmnt=g', '10,25', ['g' => '9,5'], false],
    ['geelmnt=g', '1.000', ['g' => '999,5'], true], ['eqelmnt=g', '2,50', ['g' => '2,5'], true],
    // The numeric input type reads the form's numbers as the range rules do.
    ['numeric', '18,5', [], true], ['numeric', '1.234,5', [], true], ['numeric', "\u{2212}2,5", [], true],
    ['numeric', '18.5', [], false], ['numeric', '2,5 kg', [], false],
    ['greaterthan=-3.00', "\u{2212}2,5", [], true],
    // A side that is no number fails the comparison as unreadable, not by text order.
    ['gtelmnt=g', '9 kg', ['g' => '10'], $unreadable], ['ltelmnt=g', '9.5', ['g' => '10,25'], $unreadable],
    ['ltelmnt=g', '9,5', ['g' => '10.25'], 'g: ' . $unreadable], ['eqelmnt=g', 'a@x.de', ['g' => 'a@x.de'], true],
    ['ltelmnt=g', '9,5', ['g' => ''], false],
];
foreach ($numberCases as $i => [$descriptor, $value, $others, $passes]) {
    $validator = new FM_FormValidator();
    $validator->Init($german);
    $validator->addValidation('f', $descriptor, 'msg');
    check_equal($passes === true ? [] : ['f' => $passes === false ? 'msg' : $passes],
                $validator->ValidateValues(array_merge(['f' => $value], $others)), "de-DE $descriptor with $value");
}
// A range rule written without a message writes its limit as the form
// writes numbers, in a German form as in an American one.
$american = new FakeProcessor();
$american->locale = 'en-US';
foreach ([[$german, '1,2', 'greaterthan=1.50', 'The value of f should be greater than 1,5'],
          [$german, '1.000,5', 'lessthan=1000.00', 'The value of f should be less than 1.000'],
          [$german, '-1.300', 'greaterthan=-1234.50', 'The value of f should be greater than -1.234,5'],
          [$american, '1.2', 'greaterthan=1.50', 'The value of f should be greater than 1.5'],
          [$american, '1,000.5', 'lessthan=1000.00', 'The value of f should be less than 1,000']]
         as [$processor, $value, $descriptor, $expected]) {
    $validator = new FM_FormValidator();
    $validator->Init($processor);
    $validator->addValidation('f', $descriptor, '');
    check_equal(['f' => $expected], $validator->ValidateValues(['f' => $value]),
                "{$processor->locale} $descriptor with $value, told without a message of its own");
}
// The processor's separators and written numbers follow the page's culture files.
foreach (glob(BVN_FORMPROC_DIR . '/../client/globalize/cultures/globalize.culture.*.js') as $file) {
    preg_match('/"name":"([^"]+)".*"numberFormat":\{"-":"([^"]*)",",":"([^"]*)",".":"([^"]*)"\}/u',
               file_get_contents($file), $m);
    [, $culture, $minus, $group, $decimal] = array_map(function ($sign) { return json_decode('"' . $sign . '"'); }, $m);
    check_equal([$decimal, preg_match('/^[\s\x{a0}\x{202f}]$/u', $group) ? ' ' : $group],
                bvn_number_separators($culture), "separators of $culture");
    check_equal($minus . '1' . $group . '234' . $decimal . '5', bvn_format_number(-1234.5, $culture),
                "a number as $culture writes it");
    check_equal('1' . $group . '000', bvn_format_number(1000, $culture), "a whole number as $culture writes it");
}
check_equal('2026-03-07', FM_DateObj::Parse('7 Mar 2026', 'd MMM yyyy')->format('Y-m-d'), 'month names');
// Culture patterns quote their letters of text, as the calendar writes them without the quotes.
check_equal('2026-03-07', FM_DateObj::Parse('7.03.2026 г.', "d.MM.yyyy 'г'.")->format('Y-m-d'), 'quoted text of a pattern');

// Uploaded files as PHP describes them.
$_FILES = ['photo' => ['name' => ['a.jpg', 'b.exe'], 'size' => [1000, 3000], 'error' => [0, 0]],
           'none' => ['name' => '', 'size' => 0, 'error' => UPLOAD_ERR_NO_FILE]];
$fileCases = [
    ['photo', 'req_file', true], ['none', 'req_file', false],
    ['photo', 'file_extn=jpg;exe', true], ['photo', 'file_extn=jpg;gif', false],
    ['photo', 'max_filesize=3', true], ['photo', 'max_filesize=2', false],
    ['photo', 'max_numfiles=2', true], ['photo', 'max_numfiles=1', false],
];
foreach ($fileCases as [$field, $descriptor, $passes]) {
    $validator = new FM_FormValidator();
    $validator->addValidation($field, $descriptor, 'm');
    check_equal($passes ? [] : [$field => 'm'], $validator->ValidateValues([]), "$descriptor on $field");
}

// A file the server refused for its size is told with the server's limit
// where that is below the rule's, else with the rule's message.
$serverLimit = bvn_ini_size_bytes('upload_max_filesize');
$_FILES = ['photo' => ['name' => ['big.pdf'], 'size' => [0], 'error' => [UPLOAD_ERR_INI_SIZE]]];
foreach ([[intdiv($serverLimit, 1024) * 2, 'The file size should be less than ' . bvn_ini_size_text('upload_max_filesize')],
          [intdiv($serverLimit, 2048), 'm']] as [$kb, $expected]) {
    $validator = new FM_FormValidator();
    $validator->addValidation('photo', "max_filesize=$kb", 'm');
    check_equal(['photo' => $expected], $validator->ValidateValues([]), "a file the server refused, rule of $kb KB");
}

// A unique rule without a database table to ask passes, and says so in the log.
$processor = new FakeProcessor();
$validator = new FM_FormValidator();
$validator->Init($processor);
$validator->addValidation('f', 'unique', '');
check_equal([], $validator->ValidateValues(['f' => 'x']), 'unique without a database table passes');
check(count($processor->errors) === 1 && strpos($processor->errors[0], 'no database table') !== false,
      'unique without a database table is logged');

// Default messages of rules written without one.
$messages = [
    ['required', 'Please fill in Name'],
    ['alnum_s', 'The input for Name should be a valid alpha-numeric value'],
    ['email', 'The input for Name should be a valid email value'],
    ['selmin=2', 'Please select at least 2 check boxes for Name'],
    ['maxlen=30', 'The length of the input for Name should not exceed 30'],
    ['minlen=5', 'The length of the input for Name should be at least 5.'],
    ['greaterthan=2.50', 'The value of Name should be greater than 2.5'],
    ['lessthan=1234.50', 'The value of Name should be less than 1,234.5'],
    ['leelmnt=Other', 'Name should be less than or equal to Other'],
    ['selectradio=M', 'Please select radio button M'],
    ['selone', 'Please select an option for Name'],
    ['file_extn=jpg;gif', 'Allowed files types are: jpg;gif'],
    ['max_filesize=2048', 'The file size should be less than 2 MB'],
    ['max_filesize=100', 'The file size should be less than 100 KB'],
    ['regexp=/x/', 'Please enter a valid input for Name'],
    ['selmax=3', 'You can select maximum of 3 options for Name'],
    ['before_date=SameDay', 'The date Name should be before Same day'],
    ['after_date=Field(start)', 'The date Name should be after start'],
    ['max_numfiles=4', 'You can upload only 4 files for this field'],
    ['unique', 'This value is already submitted'],
];
foreach ($messages as [$descriptor, $expected]) {
    check_equal($expected, FM_FormValidator::DefaultMessage('Name', $descriptor), "default message of $descriptor");
}
$validator = new FM_FormValidator();
$validator->addValidation('Name', 'required', '');
check_equal(['Name' => 'Please fill in Name'], $validator->ValidateValues([]), 'an empty message gives the default');

// The module hook: only the submitted page's fields, first failing rule of a field.
$processor = new FakeProcessor();
$processor->pages = ['a' => 0, 'b' => 1];
$validator = new FM_FormValidator();
$validator->Init($processor);
$validator->addValidation('a', 'required', 'need a');
$validator->addValidation('a', 'minlen=5', 'a too short');
$validator->addValidation('b', 'required', 'need b');
$errors = [];
check(!$validator->Validate(['a' => ''], 0, $errors), 'page 0 fails');
check_equal(['a' => 'need a'], $errors, 'page 0 reports its own field once');
$errors = ['b' => 'earlier'];
check(!$validator->Validate(['a' => 'abcdef'], 1, $errors), 'page 1 fails');
check_equal(['b' => 'earlier'], $errors, 'a message already present is kept');
$errors = [];
check($validator->Validate(['a' => 'abcdef', 'b' => 'x'], 1, $errors) && $errors === [], 'valid page passes');

bvn_finish();

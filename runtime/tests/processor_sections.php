<?php
// Sections that conditions hide, on the server: a field in a hidden section
// (or a group's item there) counts as not filled for every condition, so a
// chain of sections hides together whatever their order; the rules, the
// mail's recipients, the data file and the thank-you page of the real
// processor get the hidden fields empty, a hidden field's rule asks for
// nothing, and a hidden file field's file is not kept.

require __DIR__ . '/processor_common.php';

$lib = build_library(array_merge(['formdata-csvmaker.inc', 'file-upload-handler.inc'], library_order()));
$libDir = make_temp_dir('bvn_proc_sect_lib_');
file_put_contents("$libDir/lib.php", $lib);
require "$libDir/lib.php";
remove_tree($libDir);

// ---- the sections alone ----
// sections: [condition, [[field, item or null], ...]]
function settled(array $sections, array $values)
{
    $all = new FM_FormSections();
    foreach ($sections as [$condition, $fields]) {
        $all->Add($condition);
        foreach ($fields as [$name, $item]) {
            $all->AddField($name, $item);
        }
    }
    return [$all->Shown($values), $all->Apply($values), $all->HiddenFields($values)];
}

// The note's section comes first and names the tax id, whose section names
// the billing choice, whose section names the check box.
$chain = [
    ['is_not_empty(taxid,"")', [['vatnote', null]]],
    ['ischecked_single(business,"")', [['billing', null]]],
    ['is_selected_radio(billing,"invoice")', [['taxid', null]]],
];
$filled = ['business' => 'on', 'billing' => 'invoice', 'taxid' => 'DE1', 'vatnote' => 'note', 'name' => 'Ann'];
$cases = [
    // what, sections, values, shown, values after, whole fields hidden
    ['a chain hides together, whatever the order', $chain, ['business' => ''] + $filled, [false, false, false],
     ['business' => '', 'billing' => '', 'taxid' => '', 'vatnote' => '', 'name' => 'Ann'],
     ['vatnote', 'billing', 'taxid']],
    ['a chain whose first link holds stays', $chain, $filled, [true, true, true], $filled, []],
    ['the chain hides from its middle', $chain, ['billing' => 'card'] + $filled, [false, true, false],
     ['billing' => 'card', 'taxid' => '', 'vatnote' => ''] + $filled, ['vatnote', 'taxid']],
    ['a hidden radio button is not chosen, one elsewhere is',
     [['is_not_empty(more,"")', [['pay', 'cash']]]], ['more' => '', 'pay' => 'cash'], [false],
     ['more' => '', 'pay' => ''], []],
    ['a radio button chosen outside the section stays',
     [['is_not_empty(more,"")', [['pay', 'cash']]]], ['more' => '', 'pay' => 'card'], [false],
     ['more' => '', 'pay' => 'card'], []],
    ['hidden boxes of a group are not checked',
     [['is_not_empty(more,"")', [['extras', 'express']]]], ['more' => '', 'extras' => ['wrap', 'express']], [false],
     ['more' => '', 'extras' => ['wrap']], []],
    ['a group with only hidden boxes checked is empty',
     [['is_not_empty(more,"")', [['extras', 'express']]]], ['more' => '', 'extras' => ['express']], [false],
     ['more' => '', 'extras' => ''], []],
    ['a number field goes with its mirror',
     [['is_not_empty(more,"")', [['amount', null]]]], ['more' => '', 'amount' => '1,5', 'bvn_amount_parsed' => '1.5'],
     [false], ['more' => '', 'amount' => '', 'bvn_amount_parsed' => ''], ['amount']],
    ['a condition that cannot be read keeps its section, as the page does',
     [['isequal(more,"x"', [['detail', null]]]], ['more' => '', 'detail' => 'd'], [true],
     ['more' => '', 'detail' => 'd'], []],
    // Hidden, its field is empty and it would show again: the rounds end
    // with it shown, as in the page.
    ['a section whose condition names its own field ends',
     [['is_empty(detail,"")', [['detail', null]]]], ['detail' => 'd'], [true], ['detail' => 'd'], []],
];
foreach ($cases as [$what, $sections, $values, $shown, $after, $hidden]) {
    [$gotShown, $gotValues, $gotHidden] = settled($sections, $values);
    ksort($gotValues);
    ksort($after);
    check($gotShown === $shown, "$what: shown " . json_encode($gotShown));
    check($gotValues === $after, "$what: values " . json_encode($gotValues));
    check($gotHidden === $hidden, "$what: hidden fields " . json_encode($gotHidden));
}

// ---- the generated order form with a chain of sections ----
// "size" L shows the section of the required e-mail; an e-mail shows the
// section of the name (listed first). The name decides whether the
// "vip" address gets the form mail; the data file keeps name, e-mail, size.
$dir = make_temp_dir('bvn_proc_sect_');
$mailDir = make_temp_dir('bvn_proc_sect_mails_');
$script = order_form($dir, $lib, ['datafile' => true]);
$config = file_get_contents($script);
$sections = "\$formproc_obj->AddFormSection(\"is_not_empty(email,\\\"\\\")\");\n"
    . "\$formproc_obj->AddSectionField(\"name\");\n"
    . "\$formproc_obj->AddFormSection(\"is_selected_list_item(size,\\\"L\\\")\");\n"
    . "\$formproc_obj->AddSectionField(\"email\");\n"
    . "\$data_email_sender->AddToAddr('vip@example.com', \"is_not_empty(name,\\\"\\\")\");\n";
$config = str_replace("\$data_email_sender->AddToAddr('owner@example.com');",
    "\$data_email_sender->AddToAddr('owner@example.com');\n" . $sections, $config, $count);
check($count === 1, 'the sections are configured');
file_put_contents($script, $config);

$post = function ($page, array $values) {
    [$idVar, $idValue] = form_id_pair($page);
    return ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => ''] + $values;
};
$recipients = function (array $mails) {
    $to = [];
    foreach ($mails as $mail) {
        foreach ($mail['headers']['to'] ?? [] as $line) {
            $to[] = $line;
        }
    }
    return implode(',', $to);
};

[, , $page] = run_request($script, 'GET');
[$status, , $page] = run_request($script, 'POST', [], $post($page, ['name' => 'Ada', 'email' => 'ada@example.com', 'size' => 'S']),
    ['mail_dir' => $mailDir]);
$mails = bvn_stored_mails($mailDir);
check($status === 200 && strpos($page, "<p id='thanks'>Thank you, .</p>") !== false,
    'a small size hides the e-mail, and with it the name: the thank-you page has no name');
check(count($mails) >= 1 && strpos($recipients($mails), 'owner@example.com') !== false
    && strpos($recipients($mails), 'vip@example.com') === false, 'the hidden name sends no mail to vip: ' . $recipients($mails));
check($mails && strpos($mails[0]['body'], 'Ada') === false && strpos($mails[0]['body'], 'Size: S') !== false,
    'the mail holds the hidden name empty');

[, , $page] = run_request($script, 'GET');
[$status, , $page] = run_request($script, 'POST', [], $post($page, ['name' => '', 'email' => '', 'size' => 'S']),
    ['mail_dir' => $mailDir]);
bvn_stored_mails($mailDir);
check($status === 200 && strpos($page, 'Please enter your e-mail') === false && strpos($page, "<p id='thanks'>") !== false,
    'the required e-mail in a hidden section asks for nothing');

[, , $page] = run_request($script, 'GET');
[$status, , $page] = run_request($script, 'POST', [], $post($page, ['name' => 'Bo', 'email' => '', 'size' => 'L']),
    ['mail_dir' => $mailDir]);
bvn_stored_mails($mailDir);
check(strpos($page, 'Please enter your e-mail') !== false, 'shown, the e-mail is required');

[, , $page] = run_request($script, 'GET');
[$status, , $page] = run_request($script, 'POST', [], $post($page, ['name' => 'Cy', 'email' => 'cy@example.com', 'size' => 'L']),
    ['mail_dir' => $mailDir]);
$mails = bvn_stored_mails($mailDir);
check($status === 200 && strpos($page, "<p id='thanks'>Thank you, Cy.</p>") !== false
    && strpos($recipients($mails), 'vip@example.com') !== false, 'with every section shown all is sent: ' . $recipients($mails));

$rows = array_map('str_getcsv', file("$dir/formdata/order.csv", FILE_IGNORE_NEW_LINES));
check($rows === [['name', 'email', 'size'], ['', '', 'S'], ['', '', 'S'], ['Cy', 'cy@example.com', 'L']],
    'the data file keeps the hidden fields empty: ' . json_encode($rows));
remove_tree($dir);

// ---- a file field in a hidden section ----
$dir = make_temp_dir('bvn_proc_sect_files_');
$script = order_form($dir, $lib, ['datafile' => true, 'uploads' => true]);
$config = str_replace("\$formproc_obj->addModule(\$uploads);",
    "\$formproc_obj->addModule(\$uploads);\n\$formproc_obj->AddFormSection(\"is_selected_list_item(size,\\\"L\\\")\");\n"
    . "\$formproc_obj->AddSectionField(\"photo\");\n", file_get_contents($script), $count);
check($count === 1, 'the section of the photo is configured');
file_put_contents($script, $config);
putenv("BVN_MAIL_DIR=$mailDir");
[$server, $port] = serve_folder($dir, ['sendmail_path=' . PHP_BINARY . ' ' . __DIR__ . '/mail_store.php']);
$multipart = ['Content-Type: multipart/form-data; boundary=b0undary'];
foreach (['S' => [], 'L' => ['scan']] as $size => $kept) {
    [, , $page] = http_get($port, 'order.php');
    [$idVar, $idValue] = form_id_pair($page);
    $fields = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => "Dee $size",
               'email' => 'dee@example.com', 'size' => $size];
    [$status, , $answer] = http_get($port, 'order.php', $multipart, multipart($fields, ['photo' => ['scan.pdf', 'scan']]));
    $stored = array_map('file_get_contents', glob("$dir/formdata/uploads/*-scan.pdf") ?: []);
    check($status === 200 && strpos($answer, "Thank you, Dee $size.") !== false && $stored === $kept,
        "size $size: the photo's file is kept only while its section shows: " . json_encode($stored));
}
stop_server($server);
bvn_stored_mails($mailDir);
remove_tree($dir);
remove_tree($mailDir);

// ---- a later page's conditions name fields of earlier pages ----
// The three-page survey: the name of the first page and the details of the
// second, whose section shows while "more" is checked, are named by the
// conditions of the next page. Each page comes with their values as the
// processor reads them, before its own scripts, so that nothing the visitor
// typed runs as script; a page naming none comes as it was.
$sessions = make_temp_dir('bvn_proc_sect_sess_');
$dir = make_temp_dir('bvn_proc_sect_pages_');
copy_tree(BVN_GENERATIONS_DIR . '/three_pages', $dir);
file_put_contents("$dir/includes/survey-lib.php", $lib);
$script = "$dir/survey.php";
$config = str_replace("\$formproc_obj->AddSectionField('details');",
    "\$formproc_obj->AddSectionField('details');\n\$formproc_obj->AddOtherPageField(1,'name');\n"
    . "\$formproc_obj->AddOtherPageField(2,'details');\n\$formproc_obj->AddOtherPageField(2,'name');", file_get_contents($script), $count);
check($count === 1, 'the fields of other pages are configured');
file_put_contents($script, $config);
$otherValues = function ($page) {
    if (!preg_match('/^(.*)window\.bvn_other_page_values\["survey"\] = ([^\n]*);\n/s', $page, $m)) {
        return null;
    }
    // Written before every other script of the page.
    return strpos($m[1], '<script src=') === false ? json_decode($m[2], true) : 'after a script';
};
$name = "</script><script>alert('x')</script> \"&";
foreach (['' => '', 'yes' => 'd&d'] as $more => $details) {
    $sess = ['session_dir' => $sessions, 'session_id' => 'bvntestother' . $more . bin2hex(random_bytes(4))];
    [, , $page] = run_request($script, 'GET', [], [], $sess);
    check($otherValues($page) === null && strpos($page, 'bvn_other_page_values') === false, 'the first page names no other field');
    [$idVar, $idValue] = form_id_pair($page);
    $base = [$idVar => $idValue, '{TRAP_INPUT}' => ''];
    [, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '0', 'name' => $name, 'email' => 'al@example.com'], $sess);
    check($otherValues($page) === ['name' => $name] && strpos($page, "<script>alert('x')") === false,
        'the second page has the name as typed, and only as a value: ' . json_encode($otherValues($page)));
    [, , $page] = run_request($script, 'POST', [], $base + ['bvn_form_page_num' => '1', 'more' => $more, 'details' => 'd&d'], $sess);
    check(strpos($page, "name='bvn_form_page_num' value='2'") !== false
        && $otherValues($page) === ['details' => $details, 'name' => $name],
        "more '$more': the last page has the details as the processor reads them: " . json_encode($otherValues($page)));
}
remove_tree($dir);
remove_tree($sessions);

finish();

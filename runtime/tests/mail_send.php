<?php
// Form mail and auto-response through PHP's mail(): recipients and their
// conditions, header injection stripped, the visitor's address only in
// Reply-To (or To of the auto-response), one auto-response per submission.
require __DIR__ . '/formproc_module_support.inc';
$mailDir = bvn_capture_mail();
bvn_load_library(['pear/Mail.php', 'pear/Mail/RFC822.php', 'pear/Mail_Mime/mime.php',
                  'pear/Mail_Mime/mimePart.php', 'pear/Mail/mail.php', 'mailer.inc', 'secure-file-maker.inc',
                  'composed-mail-sender.inc', 'formdata-sender.inc', 'autoresponse-sender.inc',
                  'formvalidator.inc', 'fm_gen_funcs.inc']);

function header_of(array $mail, string $name): array
{
    return $mail['headers'][strtolower($name)] ?? [];
}

function owner_sender(FakeProcessor $processor): FM_FormDataSender
{
    $sender = new FM_FormDataSender('New order from %name%', "Name: %name%\nSize: %size%\n", '%email%');
    $sender->AddToAddr('owner@example.com');
    $sender->AddToAddr('Sales <sales@example.com>', 'isequal(size,"L")');
    $sender->AddToAddr('xl@example.com', 'isequal(size,"XL")');
    $sender->Init($processor);
    return $sender;
}

// Owner mail with an injection attempt in the subject's field.
$processor = new FakeProcessor(['name' => "Bob\r\nBcc: victim@example.net", 'email' => 'bob@example.org',
                                'size' => 'L']);
$processor->variableFrom = true;
check(owner_sender($processor)->AfterSubmission($processor->values), 'owner mail sent');
$mails = bvn_stored_mails($mailDir);
check_equal(1, count($mails), 'one owner mail');
$mail = $mails[0];
check_equal(['New order from Bob Bcc: victim@example.net'], header_of($mail, 'Subject'), 'subject on one line');
check_equal([], header_of($mail, 'Bcc'), 'no injected Bcc header');
check_equal(1, substr_count($mail['header_text'], 'victim@example.net'), 'the injected text stays inside the subject');
check_equal(['owner@example.com, "Sales" <sales@example.com>'], header_of($mail, 'To'), 'recipients whose condition holds');
check_equal(['forms@example.com'], header_of($mail, 'From'), 'From is the configured address');
check_equal(['bob@example.org'], header_of($mail, 'Reply-To'), 'the visitor address is the Reply-To');
check_equal(['-fforms@example.com'], $mail['args'], 'envelope sender is the configured address');
check_equal("Name: Bob\nBcc: victim@example.net\nSize: L", rtrim($mail['body']), 'body keeps the value as text');

// An address field with a line break gives no Reply-To at all.
$processor = new FakeProcessor(['name' => 'Eve', 'email' => "eve@example.org\r\nBcc: victim@example.net",
                                'size' => 'XL']);
check(owner_sender($processor)->AfterSubmission($processor->values), 'owner mail sent without Reply-To');
$mails = bvn_stored_mails($mailDir);
check_equal(1, count($mails), 'one mail');
check_equal([], header_of($mails[0], 'Reply-To'), 'no Reply-To from a broken address');
check_equal([], header_of($mails[0], 'Bcc'), 'no Bcc from a broken address');
check_equal(['owner@example.com, xl@example.com'], header_of($mails[0], 'To'), 'the other condition holds now');
check(strpos($mails[0]['header_text'], 'eve@example.org') === false, 'the visitor address is in no header');

// HTML mail: the values are filled HTML-escaped; a non-ASCII subject is encoded.
$processor = new FakeProcessor(['name' => '<b>Zoë</b> & co', 'email' => 'zoe@example.org', 'size' => 'S']);
$processor->html = true;
$sender = new FM_FormDataSender('Grüße von %name%', '<p>%name%</p>', '%email%');
$sender->AddToAddr('owner@example.com');
$sender->Init($processor);
check($sender->AfterSubmission($processor->values), 'HTML mail sent');
$mails = bvn_stored_mails($mailDir);
check(in_array(['<p>%name%</p>', true], $processor->fillCalls, true), 'the body is filled for HTML');
check(in_array(['Grüße von %name%', false], $processor->fillCalls, true), 'the subject is filled as text');
check_equal('<p>&lt;b&gt;Zoë&lt;/b&gt; &amp; co</p>', rtrim($mails[0]['body']), 'HTML body holds escaped values');
check_equal(['text/html; charset=UTF-8'], header_of($mails[0], 'Content-Type'), 'HTML content type');
check_equal('Grüße von <b>Zoë</b> & co', iconv_mime_decode(header_of($mails[0], 'Subject')[0], 0, 'UTF-8'),
            'encoded subject');

// A long non-ASCII subject is folded into encoded words: no header line
// passes 76 characters (RFC 2047), and the subject reads back whole.
$processor = new FakeProcessor(['name' => 'Zoë Ünal', 'email' => 'zoe@example.org', 'size' => 'XL']);
$sender = new FM_FormDataSender('Neue Bestellung von %name% – Größe %size%, Farbe Grün, Lieferung nach Köln-Mülheim',
                                'Name: %name%', '%email%');
$sender->AddToAddr('owner@example.com');
$sender->Init($processor);
check($sender->AfterSubmission($processor->values), 'mail with a long subject sent');
$mails = bvn_stored_mails($mailDir);
$longest = max(array_map('strlen', explode("\n", str_replace("\r\n", "\n", $mails[0]['header_text']))));
check($longest <= 76, "no header line passes 76 characters (longest $longest)");
check_equal('Neue Bestellung von Zoë Ünal – Größe XL, Farbe Grün, Lieferung nach Köln-Mülheim',
            iconv_mime_decode(header_of($mails[0], 'Subject')[0], 0, 'UTF-8'), 'the folded subject reads back');
foreach ([0, 9, 40] as $used) {
    $lines = explode("\r\n", Mail::encodeHeaderText(str_repeat('Ünal ', 30), $used));
    check(strlen($lines[0]) + $used <= 76, "the first line with $used characters before it fits");
    check(max(array_map('strlen', $lines)) <= 76, "every folded line fits ($used before)");
}

// Auto-response: to the submitted address, From the configured one, once.
$processor = new FakeProcessor(['name' => "Zoë\r\nBcc: victim@example.net", 'email' => 'zoe@example.org']);
$auto = new FM_AutoResponseSender('Thank you, %name%', 'We got it.');
$auto->SetToVariables('name', 'email');
$auto->Init($processor);
check($auto->AfterSubmission($processor->values), 'auto-response sent');
check($auto->AfterSubmission($processor->values), 'a second call is harmless');
$mails = bvn_stored_mails($mailDir);
check_equal(1, count($mails), 'one auto-response per submission');
$to = iconv_mime_decode(header_of($mails[0], 'To')[0], 0, 'UTF-8');
check_equal('Zoë Bcc: victim@example.net <zoe@example.org>', $to, 'visitor name with its line break a blank, address in To');
check_equal([], header_of($mails[0], 'Bcc'), 'no Bcc in the auto-response');
check_equal(['forms@example.com'], header_of($mails[0], 'From'), 'auto-response From is the configured address');
check_equal(['-fforms@example.com'], $mails[0]['args'], 'auto-response envelope sender is the configured address');

// The fields may be named as template fields too.
$processor = new FakeProcessor(['name' => 'Ann', 'email' => 'ann@example.org']);
$auto = new FM_AutoResponseSender('s', 'b');
$auto->SetToVariables('%name%', '%email%');
$auto->Init($processor);
check($auto->AfterSubmission($processor->values), 'auto-response with template-field names sent');
$mails = bvn_stored_mails($mailDir);
check_equal(1, count($mails), 'one auto-response to the field named as a template field');
check_equal(['"Ann" <ann@example.org>'], header_of($mails[0], 'To'), 'name and address taken from the fields');

// No auto-response to an address that is not valid.
foreach (['', 'not-an-address', "a@example.org\nBcc: victim@example.net", 'a@example.org, b@example.org'] as $bad) {
    $processor = new FakeProcessor(['name' => 'X', 'email' => $bad]);
    $auto = new FM_AutoResponseSender('s', 'b');
    $auto->SetToVariables('name', 'email');
    $auto->Init($processor);
    check($auto->AfterSubmission($processor->values), 'an invalid visitor address is not a failure');
    check_equal([], bvn_stored_mails($mailDir), 'no auto-response to ' . json_encode($bad));
}

// A sender address that is no plain address never reaches the command line.
$processor = new FakeProcessor(['email' => 'v@example.org']);
$processor->from = 'Forms <forms@example.com>';
$auto = new FM_AutoResponseSender('s', 'b');
$auto->SetToVariables('', 'email');
$auto->Init($processor);
$auto->AfterSubmission($processor->values);
$mails = bvn_stored_mails($mailDir);
check_equal(['"Forms" <forms@example.com>'], header_of($mails[0], 'From'), 'named sender');
check_equal(['-fforms@example.com'], $mails[0]['args'], 'envelope is the bare configured address');

// The owner mail with the uploads attached: the visitor's file names reach
// the part headers without line breaks or quotes, non-ASCII names encoded.
final class FakeUploader
{
    public array $files = [];
    public function GetStoredFiles($field = null): array { return $this->files; }
}
$uploads = bvn_temp_dir() . '/uploads';
mkdir($uploads);
$uploader = new FakeUploader();
// A right-to-left override would show "report<RLO>gpj.pdf" as "reportfdp.jpg".
$bidi = ["\u{202E}", "\u{202D}", "\u{202A}", "\u{202B}", "\u{202C}", "\u{200E}", "\u{200F}", "\u{2066}", "\u{2067}",
         "\u{2068}", "\u{2069}", "\u{061C}"];
foreach (["plan\r\nBcc: victim@example.net\".pdf" => '%PDF plan', 'Bericht über.pdf' => '%PDF bericht',
          "report\u{202E}gpj.pdf" => '%PDF report', 'x' . implode('', $bidi) . 'y.pdf' => '%PDF x',
          'Résumé "final", v2.pdf' => '%PDF resume', 'say "hi".pdf' => '%PDF quotes'] as $name => $content) {
    $stored = FM_FormDataFiles::MakeStoredUploadName($name);
    file_put_contents("$uploads/$stored", $content);
    $uploader->files[] = ['name' => $name, 'stored' => $stored, 'path' => "$uploads/$stored", 'size' => strlen($content)];
}
$processor = new FakeProcessor(['name' => 'Ann']);
$sender = new FM_FormDataSender('Order', 'Files attached', '');
$sender->AddToAddr('owner@example.com');
$sender->SetFileUploader($uploader);
$sender->SetAttachFiles(true);
$sender->Init($processor);
check($sender->AfterSubmission($processor->values), 'mail with attachments sent');
$mails = bvn_stored_mails($mailDir);
$body = str_replace("\r\n", "\n", $mails[0]['body']);
check_equal([], header_of($mails[0], 'Bcc'), 'no Bcc from a file name');
check(!preg_match('/^Bcc:/mi', $body), 'no Bcc line in a part either');
check(strpos($body, "filename*=UTF-8''planBcc%3A%20victim%40example.net%22.pdf\n") !== false,
      'the name cleaned of line breaks, its quote kept in the encoded form');
check(strpos($body, "Content-Disposition: attachment; filename*=UTF-8''Bericht%20%C3%BCber.pdf\n") !== false,
      'a non-ASCII name only in its encoded form, which readers take over an ASCII stand-in');
check(strpos($body, base64_encode('%PDF bericht')) !== false, 'the file\'s content is attached');
check(strpos($body, 'Content-Disposition: attachment; filename="reportgpj.pdf"') !== false
      && strpos($body, 'filename="xy.pdf"') !== false, 'the names lose their direction marks, as the stored names do');
check(strpos($body, '%E2%80%AE') === false && strpos($body, "\u{202E}") === false, 'no override is left anywhere in the mail');
// A mail reader gives every attachment the name the visitor gave, quotes,
// commas and backslashes included.
check_equal(['planBcc: victim@example.net".pdf', 'Bericht über.pdf', 'reportgpj.pdf', 'xy.pdf', 'Résumé "final", v2.pdf',
             'say "hi".pdf'], python_reads($mails[0])['files'] ?? null, 'a reader takes each attachment\'s name whole');
$sender->SetAttachFiles(false);
$sender->AfterSubmission($processor->values);
check(strpos(bvn_stored_mails($mailDir)[0]['body'], 'Content-Disposition') === false, 'without SetAttachFiles no file');

// What Python's mail reader makes of a stored mail: the decoded Subject, the
// names and addresses of To, From and Reply-To, and the attachments' names.
function python_reads(array $mail): array
{
    $script = <<<'PY'
import email, email.policy, json, sys
m = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
def people(name):
    return [[a.display_name, a.username + '@' + a.domain] for a in m[name].addresses] if m[name] else []
print(json.dumps({'subject': str(m['subject']), 'to': people('to'), 'from': people('from'),
                  'reply_to': people('reply-to'), 'files': [p.get_filename() for p in m.iter_attachments()],
                  'defects': [str(d) for part in m.walk() for d in part.defects]}))
PY;
    $process = proc_open(['/usr/bin/python3', '-c', $script], [0 => ['pipe', 'r'], 1 => ['pipe', 'w']], $pipes);
    fwrite($pipes[0], $mail['raw']);
    fclose($pipes[0]);
    $answer = stream_get_contents($pipes[1]);
    proc_close($process);
    return json_decode($answer, true) ?? ['error' => $answer];
}

function longest_header_line(string $text): int
{
    return max(array_map('strlen', preg_split('/\r\n|\n/', $text)));
}

// Long names beyond ASCII in To, From and Reply-To and long attachment
// names: every header line (of the mail and of its parts) stays within 76
// characters, and a mail reader gets every name back whole.
$recipients = ['Zoë Müller-Lüdenscheidt von Hohenzollern-Sigmaringen' => 'zoe@example.com',
               'Ünal Çağlayan Şahin Öztürk Yıldırım Karadeniz' => 'unal.caglayan@example.com'];
$sender = 'Bestellannahme für Großhandelskunden – Köln-Mülheim';
$visitor = 'Þórunn Guðmundsdóttir-Ægisdóttir aus Reykjavík';
$files = ['Übersicht für Zoë – Quartalsbericht 2024 mit einem sehr langen Dateinamen über jede Zeile hinaus.pdf',
          'Bericht über.pdf', 'plan.pdf', str_repeat('long-ascii-name-', 6) . '.pdf'];
$uploader = new FakeUploader();
foreach ($files as $i => $name) {
    $stored = FM_FormDataFiles::MakeStoredUploadName($name);
    file_put_contents("$uploads/$stored", "%PDF $i");
    $uploader->files[] = ['name' => $name, 'stored' => $stored, 'path' => "$uploads/$stored", 'size' => 6];
}
foreach ([false, true] as $attach) {
    $processor = new FakeProcessor(['name' => $visitor, 'email' => 'thorunn@example.is']);
    $processor->from = "$sender <orders@example.com>";
    $owner = new FM_FormDataSender('Neue Bestellung', 'Name: %name%', '%name% <%email%>');
    foreach ($recipients as $name => $address) {
        $owner->AddToAddr("$name <$address>");
    }
    $owner->SetFileUploader($uploader);
    $owner->SetAttachFiles($attach);
    $owner->Init($processor);
    check($owner->AfterSubmission($processor->values), 'mail to long names sent');
    $mail = bvn_stored_mails($mailDir)[0];
    $what = $attach ? ' (with attachments)' : '';
    $longest = longest_header_line($mail['header_text']);
    check($longest <= 76, "no header line passes 76 characters$what (longest $longest)");
    $read = python_reads($mail);
    check_equal(array_map(null, array_keys($recipients), array_values($recipients)), $read['to'] ?? null, "To reads back$what");
    check_equal([[$sender, 'orders@example.com']], $read['from'] ?? null, "From reads back$what");
    check_equal([[$visitor, 'thorunn@example.is']], $read['reply_to'] ?? null, "Reply-To reads back$what");
    check_equal([], $read['defects'] ?? null, "the reader finds no defect$what");
    if ($attach) {
        check_equal($files, $read['files'] ?? null, 'the attachments\' names read back whole');
        preg_match_all('/^Content-[^\n]*(\n[ \t][^\n]*)*/m', str_replace("\r\n", "\n", $mail['body']), $parts);
        $longest = max(array_map('longest_header_line', $parts[0]));
        check($longest <= 76, "no line of a part's headers passes 76 characters (longest $longest)");
    }
}

// A name typed with marks that change the direction of text: in the mail
// headers (Subject, the Reply-To name, a recipient's name) it is shown
// without them, so an override cannot reverse or disguise what follows; the
// body keeps what was typed.
$typed = "Ada \u{202E}LX ezis\u{202C} \u{2067}Lovelace\u{2069}\u{200F}\u{061C}";
$processor = new FakeProcessor(['name' => $typed, 'email' => 'ada@example.org']);
$processor->from = "Forms \u{202E}ecnalab <forms@example.com>";
$owner = new FM_FormDataSender('New order from %name%', "Name: %name%\n", '%name% <%email%>');
$owner->AddToAddr("Sales \u{202D}Team <sales@example.com>");
$owner->Init($processor);
check($owner->AfterSubmission($processor->values), 'mail from a name with direction marks sent');
$mail = bvn_stored_mails($mailDir)[0];
$read = python_reads($mail);
check_equal('New order from Ada LX ezis Lovelace', $read['subject'] ?? null, 'the Subject without direction marks');
check_equal([['Ada LX ezis Lovelace', 'ada@example.org']], $read['reply_to'] ?? null, 'the Reply-To name without them');
check_equal([['Sales Team', 'sales@example.com']], $read['to'] ?? null, 'a recipient\'s name without them');
check_equal([['Forms ecnalab', 'forms@example.com']], $read['from'] ?? null, 'the sender\'s name without them');
check_equal("Name: $typed", rtrim($mail['body']), 'the body keeps the name as typed');

bvn_finish();

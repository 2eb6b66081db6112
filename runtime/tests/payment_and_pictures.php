<?php
// What the PayPal handler pays and what the thumbnail module decodes: amounts
// are read only as plain decimals the currency can hold, a value from the
// form only from the server's copy of the submission; a picture whose header
// names too many pixels is never decoded.
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['fm_gen_funcs.inc', 'fm_globaldata.inc', 'response-sender.inc', 'secure-file-maker.inc',
                  'bvn_PayPalHandler.inc', 'ThumbnailModule.inc']);

// ---- amounts ----
foreach ([['12.50', 2, 1250], ['12.5', 2, 1250], ['12', 2, 1200], ['0', 2, 0], ['1.000', 2, 100], ['100', 0, 100],
          ['100.00', 0, 100], ['1.005', 2, null], ['100.5', 0, null], ['-1', 2, null], ['1e3', 2, null],
          [' 1', 2, null], ['.5', 2, null], ['1,50', 2, null], ['0x10', 2, null], ['', 2, null],
          ['1234567890123', 2, null]] as [$text, $decimals, $minor]) {
    check_equal($minor, bvn_PayPalHandler::ParseAmount($text, $decimals), "amount '$text' with $decimals decimals");
}
check_equal('34.10', bvn_PayPalHandler::FormatAmount(3410, 2), 'two decimals');
check_equal('0.05', bvn_PayPalHandler::FormatAmount(5, 2), 'cents below one unit');
check_equal('1500', bvn_PayPalHandler::FormatAmount(1500, 0), 'whole units');

function cart(string $currency, array $values): array
{
    $processor = new FakeProcessor($values);
    $paypal = new bvn_PayPalHandler();
    $paypal->set_paypal_email('merchant@example.com');
    $paypal->set_currency_code($currency);
    $paypal->add_item('Ticket for %name%', '%qty%', '%price%');
    $paypal->add_item('Fee', '1', '%fee%');
    $paypal->set_discount('%discount%');
    $paypal->Init($processor);
    return $paypal->BuildPayment($values);
}

$payment = cart('JPY', ['name' => 'Ann', 'qty' => '3', 'price' => '1500', 'fee' => '0', 'discount' => '500']);
check_equal(4000, $payment['total'], 'whole yen: 3 x 1500 - 500');
check_equal(['Ticket for Ann', '1500', '3'], [$payment['fields']['item_name_1'], $payment['fields']['amount_1'],
            $payment['fields']['quantity_1']], 'the item of the form\'s values');
check_equal('500', $payment['fields']['discount_amount_cart'], 'discount in whole yen');
$payment = cart('EUR', ['name' => 'Ann', 'qty' => '0', 'price' => '9.99', 'fee' => '2.50', 'discount' => '']);
check_equal([250, 'Fee'], [$payment['total'], $payment['fields']['item_name_1']], 'an item of quantity 0 is left out');

foreach ([['qty' => '-1'], ['qty' => 'abc'], ['qty' => '1.5'], ['qty' => ['1', '2']], ['price' => '-5'],
          ['price' => '9,99'], ['fee' => '1e2'], ['discount' => '100'], ['qty' => '0', 'fee' => '0']] as $bad) {
    $values = array_merge(['name' => 'Ann', 'qty' => '1', 'price' => '9.99', 'fee' => '1.00', 'discount' => ''], $bad);
    $refused = null;
    try {
        cart('EUR', $values);
    } catch (UnexpectedValueException $e) {
        $refused = $e->getMessage();
    }
    check($refused !== null, 'refused: ' . json_encode($bad) . ' (' . $refused . ')');
}

// Prices, quantities and totals as the form writes numbers: the fields' text
// in the form's culture, a number or calculated field's read value (its
// mirror) where the page posts one, and the owner's own price so too or as a
// plain decimal.
function cart_in(string $locale, array $values, string $fixedPrice = '1'): ?int
{
    $processor = new FakeProcessor($values);
    $processor->locale = $locale;
    $paypal = new bvn_PayPalHandler();
    $paypal->set_paypal_email('merchant@example.com');
    $paypal->set_currency_code('EUR');
    $paypal->add_item('Ticket', '%qty%', '%price%');
    $paypal->add_item('Total', '1', '%total%');
    $paypal->add_item('Fixed', '1', $fixedPrice);
    $paypal->Init($processor);
    try {
        return $paypal->BuildPayment($values)['total'];
    } catch (UnexpectedValueException $e) {
        return null;
    }
}
foreach ([
    // locale, values, owner's fixed price, total in cents (null: refused)
    ['de-DE', ['qty' => '2', 'price' => '12,50', 'total' => '24,00'], '12,50', 2500 + 2400 + 1250],
    ['de-DE', ['qty' => '1.000', 'price' => '0,5', 'total' => '1.200,00'], '12.50', 50000 + 120000 + 1250],
    ['de-DE', ['qty' => '1', 'price' => '1', 'total' => '24,00', 'bvn_total_parsed' => '23.999999999999996'], '0',
     100 + 2400],
    // A currency sign beside the number, as the page reads it too.
    ['de-DE', ['qty' => '1', 'price' => '12,50 €', 'total' => '0'], '0', 1250],
    ['de-DE', ['qty' => '1', 'price' => '12,50 kg', 'total' => '0'], '0', null],
    ['de-DE', ['qty' => '1,5', 'price' => '1', 'total' => '0'], '0', null],
    ['de-DE', ['qty' => '1', 'price' => '12,505', 'total' => '0'], '0', 1251],
    ['de-DE', ['qty' => '1', 'price' => "\u{2212}1", 'total' => '0'], '0', null],
    ['en-US', ['qty' => '2', 'price' => '1,200.00', 'total' => '1,200.00'], '12.50', 240000 + 120000 + 1250],
    ['en-US', ['qty' => '1', 'price' => '12,50', 'total' => '0'], '0', null],
    ['fr-FR', ['qty' => '1', 'price' => "1\u{202f}200,50", 'total' => '0'], '0', 120050],
    // A VAT total is charged as the page shows it, rounded as the currency
    // writes amounts, whatever digits the formula's read value holds.
    ['de-DE', ['qty' => '1', 'price' => '0', 'total' => '15,46', 'bvn_total_parsed' => '15.4581'], '0', 1546],
    ['en-US', ['qty' => '1', 'price' => '0', 'total' => '15.46', 'bvn_total_parsed' => '15.4581'], '0', 1546],
    ['de-DE', ['qty' => '1', 'price' => '0', 'total' => '15,4581', 'bvn_total_parsed' => '15.4581'], '0', 1546],
    ['de-DE', ['qty' => '1', 'price' => '0', 'total' => '15', 'bvn_total_parsed' => '15.4581'], '0', 1500],
    ['de-DE', ['qty' => '1', 'price' => '12,345', 'total' => '0,004'], '9,995', 1235 + 0 + 1000],
    ['de-DE', ['qty' => '2,00', 'price' => '1', 'total' => '0'], '0', 200],
    ['de-DE', ['qty' => '1', 'price' => '1', 'total' => 'x', 'bvn_total_parsed' => '2.499'], '0', 100 + 250],
] as [$locale, $values, $fixed, $total]) {
    check_equal($total, cart_in($locale, $values, $fixed), "$locale cart " . json_encode($values) . " + $fixed");
}

// A charge or price from a calculated field the page sent no result for (a
// post without its scripts: the VAT formula never ran) is refused, never
// left out; an empty charge of another field is none, and a calculated
// field's result is charged.
function cart_with_formulas(array $values): string
{
    $processor = new FakeProcessor($values);
    $processor->locale = 'de-DE';
    $processor->types = ['vat' => 'calcfield', 'total' => 'calcfield', 'count' => 'calcfield', 'post' => 'text'];
    $paypal = new bvn_PayPalHandler();
    $paypal->set_paypal_email('merchant@example.com');
    $paypal->set_currency_code('EUR');
    $paypal->add_item('Order', '%count%', '%total%');
    $paypal->set_extra_charges('%vat%', '%post%');
    $paypal->Init($processor);
    try {
        return (string)$paypal->BuildPayment($values)['total'];
    } catch (UnexpectedValueException $e) {
        return $e->getMessage();
    }
}
$computed = ['count' => '1', 'total' => '19,87', 'vat' => '2,84', 'post' => ''];
check_equal('2271', cart_with_formulas($computed), 'the formulas\' results with VAT, no shipping');
check_equal('1987', cart_with_formulas(['vat' => '0'] + $computed), 'a VAT of 0 is charged as none');
foreach (['vat' => 'tax', 'total' => 'price of Order', 'count' => 'quantity of Order'] as $field => $what) {
    check_equal("the $what ($field) is worked out by the form's page, which sent no result for it (its scripts may "
                . 'be turned off in this browser)', cart_with_formulas([$field => ''] + $computed),
                "an empty $field is refused");
}

// A donation of an open amount: the donor chooses it at PayPal.
$paypal = new bvn_PayPalHandler();
$paypal->set_paypal_email('merchant@example.com');
$paypal->set_currency_code('usd');
$paypal->set_donation('Gift from %name%', '');
$paypal->Init(new FakeProcessor(['name' => 'Bo']));
$payment = $paypal->BuildPayment(['name' => 'Bo']);
check_equal([null, '_donations', 'Gift from Bo', 'USD', false],
            [$payment['total'], $payment['fields']['cmd'], $payment['fields']['item_name'],
             $payment['fields']['currency_code'], isset($payment['fields']['amount'])], 'open donation');

// The stand-in's address counts only in test mode and only on loopback.
putenv('BVN_PAYPAL_SANDBOX_URL=http://127.0.0.1:8123/webscr');
check_equal('https://www.paypal.com/cgi-bin/webscr', $paypal->GetPayPalAddresses()['page'], 'live mode ignores it');
$paypal->set_test_mode(true);
check_equal('http://127.0.0.1:8123/webscr', $paypal->GetPayPalAddresses()['verify'], 'test mode takes a loopback stand-in');
putenv('BVN_PAYPAL_SANDBOX_URL=https://paypal.example.net/webscr');
check_equal('https://ipnpb.sandbox.paypal.com/cgi-bin/webscr', $paypal->GetPayPalAddresses()['verify'],
            'test mode keeps the sandbox for any other host');
putenv('BVN_PAYPAL_SANDBOX_URL');

// ---- thumbnails ----
// A PNG whose header claims 20000 x 20000 pixels (a decompression bomb).
function png_chunk(string $type, string $data): string
{
    return pack('N', strlen($data)) . $type . $data . pack('N', crc32($type . $data));
}
$dir = bvn_temp_dir();
$bomb = "$dir/bomb.png";
file_put_contents($bomb, "\x89PNG\r\n\x1a\n" . png_chunk('IHDR', pack('NNCCCCC', 20000, 20000, 8, 2, 0, 0, 0))
                         . png_chunk('IDAT', gzcompress(str_repeat("\0", 1000))) . png_chunk('IEND', ''));
$processor = new FakeProcessor();
$thumbnails = new FM_ThumbnailModule();
$thumbnails->Init($processor);
$before = memory_get_peak_usage();
check(!$thumbnails->MakeThumbnail($bomb, "$dir/thumbs/bomb.png"), 'no thumbnail of 400 million pixels');
check(!file_exists("$dir/thumbs/bomb.png") && memory_get_peak_usage() - $before < 10000000, 'nothing was decoded');
check(strpos(implode("\n", $processor->infos), '20000 x 20000') !== false, 'the log says why');
$picture = imagecreatetruecolor(40, 200);
imagepng($picture, "$dir/tall.png");
check($thumbnails->MakeThumbnail("$dir/tall.png", "$dir/thumbs/tall.png"), 'a thumbnail of a picture');
check_equal([20, 100], array_slice(getimagesize("$dir/thumbs/tall.png"), 0, 2), 'the longer side fits 100 pixels');
file_put_contents("$dir/fake.jpg", '<?php echo 1; ?>');
check(!$thumbnails->MakeThumbnail("$dir/fake.jpg", "$dir/thumbs/fake.png"), 'no thumbnail of a file that is no picture');

bvn_finish();

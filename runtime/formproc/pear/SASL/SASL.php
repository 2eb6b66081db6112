<?php
// Placeholder for pear/SASL/SASL.php: the real processor library file is installed with the form runtime.
